#include "../core/lineeditfades.h"
#include "cardwindow.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "engine/dera.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "runtime/arealistbase.h"
#include "runtime/card/formmodal.h"
#include "runtime/formselect.h"
#include "runtime/link/avsublistsub.h"
#include "runtime/workwindow.h"
#include "storage/sqlitecipherdriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Work");
constexpr int Clients = 1;
constexpr int Calls = 2;
constexpr int Visits = 3;
constexpr int Notes = 4;
constexpr int Loops = 5;
constexpr int Trips = 6;
// Trips' text fields after the topic, enough for its first tab to scroll.
constexpr int TripLines = 24;
constexpr int AllClients = 10;
constexpr int AllVisits = 11;

// "Clients": a name, an amount, a calendar date, a time, a switch, a combination and a
// hidden note, with one record; "Calls": child records of a client with a unique text and
// two initial records; "Visits": a link to a client first; "Notes": child records of a visit,
// whose first field is itself a link; "Loops": a first field that links to its own object;
// "Trips": as "Visits", with a first tab that scrolls and a second tab; the list forms "All
// clients" with the calls and "All visits" with the notes as sub-lists.
void makeProject()
{
    const QJsonObject shown{{"tab", 1}, {"d", 1}};
    const auto with = [&shown](QJsonObject extra) {
        for (auto it = shown.begin(); it != shown.end(); ++it)
            extra.insert(it.key(), it.value());
        return extra;
    };
    QJsonObject calls =
        object(Calls, "Calls",
               QJsonArray{field(1, Enums::FT_String, "Text", with({{"unq", "1"}})),
                          field(2, Enums::FT_Object, "Client",
                                {{"oid", Clients}, {"in_link", true}, {"tab", 1}})});
    calls.insert("IR", QJsonArray{QJsonArray{QJsonObject{{"fid", 1}, {"val", "call a"}}},
                                  QJsonArray{QJsonObject{{"fid", 1}, {"val", "call b"}}}});
    // A list form with one text column and the child object as its sub-list.
    const auto listForm = [](int id, const QString &name, int objectId, int column, int child,
                             const QString &childName) {
        const QJsonObject sub{{"n", childName}, {"c_oid", child}, {"rel", 1}, {"ctrl", 1}};
        return QJsonObject{
            {"t", 1},
            {"id", id},
            {"n", name},
            {"oid", objectId},
            {"FF", QJsonArray{QJsonObject{{"id", column}, {"t", Enums::FT_String}, {"l", 1}}}},
            {"tabs", "1"},
            {"etabs", "1"},
            {"btn", "1,3,4"},
            {"CC", QJsonArray{sub}}};
    };
    QJsonArray tripFields{field(1, Enums::FT_Object, "Client", with({{"oid", Clients}})),
                          field(2, Enums::FT_String, "Topic", shown)};
    for (int id = 3; id < 3 + TripLines; ++id)
        tripFields.append(field(id, Enums::FT_String, QStringLiteral("Line %1").arg(id), shown));
    tripFields.append(field(3 + TripLines, Enums::FT_String, "Remark", {{"tab", 2}, {"d", 1}}));
    QJsonObject json = structure(
        QJsonArray{
            object(Clients, "Clients",
                   QJsonArray{field(1, Enums::FT_String, "Name", shown),
                              field(2, Enums::FT_Number, "Amount", with({{"dec", 2}})),
                              field(3, Enums::FT_Date, "Day", shown),
                              field(4, Enums::FT_Time, "Start", shown),
                              field(5, Enums::FT_Switch, "Kind", with({{"var", "x,y"}})),
                              field(6, Enums::FT_Combination, "Tags", with({{"var", "a,b,c"}})),
                              field(7, Enums::FT_String, "Note", {{"tab", 1}, {"d", 3}})}),
            calls,
            object(Visits, "Visits",
                   QJsonArray{field(1, Enums::FT_Object, "Client", with({{"oid", Clients}})),
                              field(2, Enums::FT_String, "Topic", shown)}),
            object(Notes, "Notes",
                   QJsonArray{field(1, Enums::FT_Object, "Visit",
                                    with({{"oid", Visits}, {"in_link", true}})),
                              field(2, Enums::FT_String, "Text", shown)}),
            object(Loops, "Loops",
                   QJsonArray{field(1, Enums::FT_Object, "Self", with({{"oid", Loops}})),
                              field(2, Enums::FT_String, "Name", shown)}),
            object(Trips, "Trips", tripFields)},
        QJsonArray{listForm(AllClients, "All clients", Clients, 1, Calls, "Calls"),
                   listForm(AllVisits, "All visits", Visits, 2, Notes, "Notes")});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,5,6,10,11");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                              "f3 TEXT, f4 TEXT, f5 TEXT, f6 TEXT, f7 TEXT)",
                              "INSERT INTO t1 (f1, f2, f7) VALUES ('Bob', '5.00', 'quiet')",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                              "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 TEXT)",
                              "INSERT INTO t3 (f1, f2) VALUES (1, 'first'), (NULL, 'none')",
                              "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 TEXT)",
                              "INSERT INTO t4 (f1, f2) VALUES (1, 'seen')",
                              "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 TEXT)",
                              "INSERT INTO t5 (f1, f2) VALUES (1, 'round')"}));
    QStringList tripColumns;
    for (int id = 3; id <= 3 + TripLines; ++id)
        tripColumns << QStringLiteral("f%1 TEXT").arg(id);
    QVERIFY(execute(Project, {QStringLiteral("CREATE TABLE t6 (f0 INTEGER PRIMARY KEY, f1 INTEGER, "
                                             "f2 TEXT, %1)")
                                  .arg(tripColumns.join(", ")),
                              "INSERT INTO t6 (f1, f2) VALUES (1, 'first')"}));
}

// Requests of the record card in the log: data batches, saves and unlocks.
QStringList cardRequests(const QStringList &log)
{
    QStringList card;
    for (const QString &line : log) {
        const int code = line.section(':', 0, 0).toInt();
        if (code == Enums::RC_ReadModal || code == Enums::RC_Add || code == Enums::RC_Edit ||
            code == Enums::RC_Unlock)
            card << line;
    }
    return card;
}

int countOf(const QStringList &log, int code)
{
    int count = 0;
    for (const QString &line : log)
        count += line.startsWith(QString::number(code) + ':') ? 1 : 0;
    return count;
}
} // namespace

class tst_CardWork : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardWork() : cardWindowTest(Project) { m_actOnRequest = true; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void addEditAndCopy();
    void loadingRequests_data();
    void loadingRequests();
    void lockOfAnEditedRecord();
    void userFocusOutlastsTheFirstFocus();
    void lookingAroundLeavesTheFirstFocus_data();
    void lookingAroundLeavesTheFirstFocus();
    void refusedLock();
    void noUnlockWithoutGrantedLock();
    void secondClickWhileSaving();
    void failedSaveLeavesTheCardUsable();
    void quotesAndSeparators();
    void automaticCardsSaveOnce();
    void linkedTexts_data();
    void linkedTexts();
    void linkThatLoops();
    void parentShownThroughItsLink_data();
    void parentShownThroughItsLink();
    void pickedRecord();

private:
    workWindow *objectWindow();
};

void tst_CardWork::initTestCase()
{
    setUpOnce();
}

void tst_CardWork::init()
{
    startFresh(makeProject);
}

void tst_CardWork::cleanup()
{
    closeWindow();
}

workWindow *tst_CardWork::objectWindow()
{
    m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(Clients))->click();
    auto *window = qobject_cast<workWindow *>(m_window->formWindows.value(Clients));
    if (window)
        (void)QTest::qWaitFor([window] { return window->CurrentRecordId() == 1; }, 20000);
    return window;
}

void tst_CardWork::addEditAndCopy()
{
    openWindow(false);
    workWindow *clients = objectWindow();
    QVERIFY(clients);
    const QDate day(2026, 3, 4);
    QList<QVariantList> told;
    const auto listen = [&told](formModal *card) {
        connect(card, qOverload<bool, int, int, int>(&recordCard::UpdateCaller), card,
                [&told](bool add, int obj, int rec, int sub) {
                    told << QVariantList{add, obj, rec, sub};
                });
    };

    withCard(
        [&](formModal *card) {
            listen(card);
            QCOMPARE(card->mode, 1);
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY(save->isEnabled());
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "Ann");
            auto *amount = card->findChild<QAbstractSpinBox *>("dspin_2");
            amount->setFocus();
            amount->selectAll();
            QTest::keyClicks(amount, "1234.5");
            auto *dayEdit = card->findChild<QWidget *>("ctrlDateCalendar_3")
                                ->findChild<QLineEdit *>("dateEdit");
            dayEdit->setFocus();
            dayEdit->selectAll();
            QTest::keyClicks(dayEdit, day.toString("dd.MM.yyyy"));
            card->findChild<QTimeEdit *>()->setTime(QTime(9, 30));
            for (QPushButton *button : card->findChildren<QPushButton *>("radio_5"))
                if (button->text() == "y")
                    QTest::mouseClick(button, Qt::LeftButton);
            QMetaObject::invokeMethod(card->findChild<QWidget *>("ctrlCombi_6"), "SetCombination",
                                      Q_ARG(QStringList, (QStringList{"a", "b"})));
            QTest::keyClick(card->findChild<QLineEdit *>("edit_1"), Qt::Key_Enter);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(clients, QStringLiteral("btn_Create")); });
    QCOMPARE(dbValue("SELECT f1, f2, f3, f4, f5, f6 FROM t1 WHERE f0 == 2"),
             QStringLiteral("Ann|1234.50|%1|0930|y|#a##b#").arg(day.toJulianDay()));
    QCOMPARE(told, (QList<QVariantList>{{true, Clients, 2, -1}}));
    QTRY_COMPARE(clients->CurrentRecordId(), 2);

    // A double click opens the selected record for editing.
    told.clear();
    withCard(
        [&](formModal *card) {
            listen(card);
            QCOMPARE(card->mode, 2);
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY(save->isEnabled());
            QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(), QStringLiteral("Ann"));
            QCOMPARE(card->getControlValue(3, true, true, false, false, false),
                     QString::number(day.toJulianDay()));
            QCOMPARE(card->getControlValue(6, true, true, false, false, false),
                     QStringLiteral("#a##b#"));
            auto *amount = card->findChild<QAbstractSpinBox *>("dspin_2");
            QCOMPARE(card->getControlValue(2, true, true, false, false, false),
                     QStringLiteral("1234.50"));
            amount->setFocus();
            amount->selectAll();
            QTest::keyClicks(amount, "99.25");
            QTest::keyClick(amount, Qt::Key_Enter);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { doubleClickRecord(clients, 2); });
    QCOMPARE(dbValue("SELECT f1, f2, f5 FROM t1 WHERE f0 == 2"), QStringLiteral("Ann|99.25|y"));
    QCOMPARE(told, (QList<QVariantList>{{false, Clients, 2, -1}}));
    QCOMPARE(dbValue("SELECT COUNT(*) FROM t1"), QStringLiteral("2"));

    // Copy saves a second record with the values.
    withCard(
        [&](formModal *card) {
            QCOMPARE(card->mode, 3);
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(), QStringLiteral("Ann"));
            QTest::keyClick(card->findChild<QLineEdit *>("edit_1"), Qt::Key_Return);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(clients, QStringLiteral("btn_Copy")); });
    QCOMPARE(dbValue("SELECT f1, f2, f3, f4, f5, f6 FROM t1 WHERE f0 == 3"),
             QStringLiteral("Ann|99.25|%1|0930|y|#a##b#").arg(day.toJulianDay()));
    QTRY_COMPARE(clients->CurrentRecordId(), 3);
    QVERIFY(cardRequests(m_log).filter(QRegularExpression("^22:")).isEmpty());
}

void tst_CardWork::loadingRequests_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("recId");
    QTest::addColumn<QStringList>("requests");

    const QString values = "1||;t1||;1||;1||:1||:2||:3||:4||:5||:6|||1||;t1||;4||;1||:7";
    QTest::newRow("add, local") << false << -1 << QStringList();
    QTest::newRow("add, network") << true << -1 << QStringList();
    QTest::newRow("edit, local") << false << 1 << QStringList{"6:" + values};
    QTest::newRow("edit, network") << true << 1 << QStringList{"6:1||;t1||;0||;1||:1|||" + values};
}

void tst_CardWork::loadingRequests()
{
    QFETCH(bool, network);
    QFETCH(int, recId);
    QFETCH(QStringList, requests);
    openWindow(network);
    workWindow *clients = objectWindow();
    QVERIFY(clients);
    m_log.clear();
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY2(save->isEnabled(), qPrintable(m_log.join('\n')));
            QCOMPARE(card->windowOpacity(), 1.0);
            QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(),
                     recId == -1 ? QString() : QStringLiteral("Bob"));
            // Nothing more is asked once the card is ready.
            QTest::qWait(20);
            QCOMPARE(cardRequests(m_log), requests);
            QVERIFY(!m_window->Dispatcher()->IsWaiting());
            if (recId != -1)
                QCOMPARE(card->storedValues.value(7), QStringLiteral("quiet"));
        },
        [&] {
            if (recId == -1)
                clickListButton(clients, QStringLiteral("btn_Create"));
            else
                doubleClickRecord(clients, recId);
        });
}

void tst_CardWork::lockOfAnEditedRecord()
{
    openWindow(true);
    workWindow *clients = objectWindow();
    QVERIFY(clients);
    m_log.clear();
    m_worker->hold = true;
    withCard(
        [&](formModal *card) {
            // The card stays out of sight until the server has locked the record.
            QTRY_COMPARE(cardRequests(m_log).size(), 1);
            QCOMPARE(card->windowOpacity(), 0.0);
            QVERIFY(!card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            // Past the moment the card first tries to give the focus: the values come later.
            QTRY_VERIFY_WITH_TIMEOUT(firstFocusGiven(card), 20000);
            m_worker->hold = false;
            m_worker->release();
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QCOMPARE(card->windowOpacity(), 1.0);
            // The first field is given the focus with its loaded text selected.
            auto *name = card->findChild<QLineEdit *>("edit_1");
            QCOMPARE(name->text(), QStringLiteral("Bob"));
            QTRY_VERIFY(name->hasSelectedText());
            QCOMPARE(name->selectedText(), QStringLiteral("Bob"));
            QCOMPARE(m_worker->locks.value("1||;1"), QStringLiteral("anna"));
            card->findChild<QToolButton *>("ctrl_Cancel")->click();
        },
        [&] { doubleClickRecord(clients, 1); });
    QTRY_COMPARE(countOf(m_log, Enums::RC_Unlock), 1);
    QCOMPARE(cardRequests(m_log).last(), QStringLiteral("22:1||;1"));
    QCOMPARE(m_worker->unlockWaits, QList<bool>{false});
    QVERIFY(m_worker->locks.isEmpty());
}

// A user who clicks into a field and types while the card still loads keeps that field, the
// cursor and the text: the first field's focus, due once loading ends, takes none of them.
void tst_CardWork::userFocusOutlastsTheFirstFocus()
{
    openWindow(true);
    workWindow *visits = loadedObjectWindow(Visits);
    QVERIFY(visits);
    clickRecord(visits, 1);
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    m_log.clear();
    m_worker->hold = true;
    withCard(
        [&](formModal *card) {
            QTRY_COMPARE(cardRequests(m_log).size(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(firstFocusGiven(card), 20000);
            // The lock and the values come; the linked client's text is still to come.
            m_worker->release();
            QTRY_COMPARE(cardRequests(m_log).size(), 2);
            QCOMPARE(card->windowOpacity(), 1.0);
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QVERIFY(!save->isEnabled());
            auto *topic = card->findChild<QLineEdit *>("edit_2");
            QCOMPARE(topic->text(), QStringLiteral("first"));
            QTest::mouseClick(topic, Qt::LeftButton, {},
                              QPoint(topic->width() - 3, topic->height() / 2));
            QTest::keyClicks(topic, " visit");
            m_worker->hold = false;
            m_worker->release();
            QTRY_VERIFY(save->isEnabled());
            QCOMPARE(card->findChild<QWidget *>("ctrlObjSet_1")
                         ->findChild<QLineEdit *>("lineEdit")
                         ->text(),
                     QStringLiteral("Bob"));
            QCOMPARE(card->focusWidget(), topic);
            QVERIFY(!topic->hasSelectedText());
            QTest::keyClicks(topic, "s");
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { doubleClickRecord(visits, 1); });
    QTRY_COMPARE(dbValue("SELECT f2 FROM t3 WHERE f0 = 1"), QStringLiteral("first visits"));
}

void tst_CardWork::lookingAroundLeavesTheFirstFocus_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::newRow("the tabs") << "tabs";
    QTest::newRow("the scroll bar") << "scroll bar";
    QTest::newRow("the page's background") << "background";
}

// A user who looks around a card that still loads, at its other tab, down its fields or on its
// page, has put the focus nowhere: the first field gets it once loading ends, and what the user
// then types goes there.
void tst_CardWork::lookingAroundLeavesTheFirstFocus()
{
    QFETCH(QString, pressed);
    openWindow(true);
    workWindow *trips = loadedObjectWindow(Trips);
    QVERIFY(trips);
    clickRecord(trips, 1);
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    m_log.clear();
    m_worker->hold = true;
    withCard(
        [&](formModal *card) {
            QTRY_COMPARE(cardRequests(m_log).size(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(firstFocusGiven(card), 20000);
            // The lock and the values come; the linked client's text is still to come.
            m_worker->release();
            QTRY_COMPARE(cardRequests(m_log).size(), 2);
            QCOMPARE(card->windowOpacity(), 1.0);
            auto *tabs = card->findChild<QTabWidget *>("tabWidget");
            auto *scroll = card->findChild<QScrollArea *>("scrollArea1");
            if (pressed == "tabs") {
                QTabBar *bar = tabs->tabBar();
                QVERIFY(bar->isVisible());
                QCOMPARE(bar->count(), 2);
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
                QCOMPARE(tabs->currentIndex(), 1);
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
                QCOMPARE(tabs->currentIndex(), 0);
            } else if (pressed == "scroll bar") {
                QScrollBar *bar = scroll->verticalScrollBar();
                QTRY_VERIFY(bar->isVisible());
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  QPoint(bar->width() / 2, bar->height() - bar->width() - 2));
                QTRY_VERIFY(bar->value() > 0);
            } else {
                // A spot of the page where no control and no caption lies.
                QWidget *page = scroll->widget();
                QWidget *bare = nullptr;
                QPoint spot;
                for (int y = 1; y < page->height() && !bare; y += 2) {
                    for (int x = 1; x < page->width() && !bare; x += 2) {
                        QWidget *under = page->childAt(x, y);
                        if (!under)
                            under = page;
                        if (qstrcmp(under->metaObject()->className(), "QWidget") == 0) {
                            bare = under;
                            spot = under->mapFrom(page, QPoint(x, y));
                        }
                    }
                }
                QVERIFY(bare);
                QTest::mouseClick(bare, Qt::LeftButton, {}, spot);
            }
            m_worker->hold = false;
            m_worker->release();
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY(save->isEnabled());
            auto *topic = card->findChild<QLineEdit *>("edit_2");
            QTRY_COMPARE(QApplication::focusWidget(), topic);
            QTest::keyClicks(QApplication::focusWidget(), "second");
            QCOMPARE(topic->text(), QStringLiteral("second"));
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { doubleClickRecord(trips, 1); });
    QTRY_COMPARE(dbValue("SELECT f2 FROM t6 WHERE f0 = 1"), QStringLiteral("second"));
}

void tst_CardWork::refusedLock()
{
    openWindow(true);
    workWindow *clients = objectWindow();
    QVERIFY(clients);
    m_worker->locks.insert("1||;1", "bob");
    m_log.clear();
    boxAnswerer boxes({"OK"});
    // Should the card stay, it must not hold the test.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] {
        if (auto *card = qobject_cast<formModal *>(QApplication::activeModalWidget()))
            card->reject();
    });
    guard.start(5000);
    doubleClickRecord(clients, 1);
    QVERIFY(guard.isActive());
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().endsWith("|Edited by bob"));
    QCOMPARE(countOf(m_log, Enums::RC_Unlock), 0);
    QCOMPARE(m_worker->locks.value("1||;1"), QStringLiteral("bob"));
}

void tst_CardWork::noUnlockWithoutGrantedLock()
{
    for (bool network : {false, true}) {
        openWindow(network);
        workWindow *clients = objectWindow();
        QVERIFY(clients);
        m_log.clear();
        // Add and copy lock nothing; a saved edit leaves its lock to the save.
        clickRecord(clients, 1);
        for (const QString &button : {QStringLiteral("btn_Create"), QStringLiteral("btn_Copy")}) {
            withCard(
                [&](formModal *card) {
                    QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
                    card->findChild<QToolButton *>("ctrl_Cancel")->click();
                },
                [&] { clickListButton(clients, button); });
        }
        withCard(
            [&](formModal *card) {
                QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
                card->findChild<QToolButton *>("ctrl_Cancel")->click();
            },
            [&] {
                // Insert stands for Create.
                QApplication::setActiveWindow(m_window.get());
                recordTable(clients)->setFocus();
                QTest::keyClick(recordTable(clients), Qt::Key_Insert);
            });
        withCard(
            [&](formModal *card) {
                auto *save = card->findChild<QToolButton *>("ctrl_Save");
                QTRY_VERIFY(save->isEnabled());
                // The card selects its first field's text once it gives it the focus; typing goes
                // on after the name.
                auto *name = card->findChild<QLineEdit *>("edit_1");
                // The focus comes late on a loaded machine under the sanitizers.
                QTRY_VERIFY_WITH_TIMEOUT(name->hasSelectedText(), 20000);
                name->end(false);
                QTest::keyClicks(name, "by");
                save->click();
                QTRY_VERIFY(closedCard(card));
            },
            [&] { doubleClickRecord(clients, 1); });
        QTRY_COMPARE(dbValue("SELECT f1 FROM t1 WHERE f0 == 1"), QStringLiteral("Bobby"));
        QTest::qWait(20);
        QCOMPARE(countOf(m_log, Enums::RC_Unlock), 0);
        cleanup();
        init();
    }
}

void tst_CardWork::secondClickWhileSaving()
{
    openWindow(true);
    workWindow *calls = loadedObjectWindow(Calls);
    QVERIFY(calls);
    m_log.clear();
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY(save->isEnabled());
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "once");
            m_worker->hold = true;
            save->click();
            // The uniqueness answer comes; the end of loading it brings leaves Save alone.
            QTRY_COMPARE(countOf(m_log, Enums::RC_ReadModal), 1);
            m_worker->release();
            QTRY_COMPARE(countOf(m_log, Enums::RC_Add), 1);
            QVERIFY(!save->isEnabled());
            save->click();
            QTest::keyClick(card, Qt::Key_Enter);
            m_worker->hold = false;
            m_worker->release();
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(calls, QStringLiteral("btn_Create")); });
    QCOMPARE(countOf(m_log, Enums::RC_Add), 1);
    QCOMPARE(dbValue("SELECT COUNT(*), f1 FROM t2"), QStringLiteral("1|once"));
}

void tst_CardWork::failedSaveLeavesTheCardUsable()
{
    openWindow(true);
    workWindow *clients = objectWindow();
    QVERIFY(clients);
    m_worker->saveFailure = 1;
    boxAnswerer boxes({"OK"});
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY(save->isEnabled());
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "Zed");
            save->click();
            QTRY_COMPARE(boxes.seen.size(), 1);
            QVERIFY(boxes.seen.first().endsWith("|Data write error"));
            // The overlay is gone and the card may be saved again or cancelled.
            QTRY_VERIFY(save->isEnabled());
            QVERIFY(!card->findChild<QWidget *>("cardProgress")->isVisible());
            QVERIFY(card->isVisible());
            card->findChild<QToolButton *>("ctrl_Cancel")->click();
            QVERIFY(closedCard(card));
        },
        [&] { clickListButton(clients, QStringLiteral("btn_Create")); });
    QCOMPARE(dbValue("SELECT COUNT(*) FROM t1"), QStringLiteral("1"));
}

void tst_CardWork::quotesAndSeparators()
{
    openWindow(false);
    workWindow *clients = objectWindow();
    QVERIFY(clients);
    for (const QString &text : {QStringLiteral("a\"\"\"b"), QStringLiteral("\"\"")}) {
        withCard(
            [&](formModal *card) {
                QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
                QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), text);
                card->findChild<QToolButton *>("ctrl_Save")->click();
                QVERIFY(closedCard(card));
            },
            [&] { clickListButton(clients, QStringLiteral("btn_Create")); });
        QCOMPARE(dbValue("SELECT f1 FROM t1 ORDER BY f0 DESC LIMIT 1"), text);
    }

    // A typed separator is refused before anything is sent.
    boxAnswerer boxes({"OK"});
    m_log.clear();
    withCard(
        [&](formModal *card) {
            auto *save = card->findChild<QToolButton *>("ctrl_Save");
            QTRY_VERIFY(save->isEnabled());
            auto *name = card->findChild<QLineEdit *>("edit_1");
            QTest::keyClicks(name, "a||b");
            card->findChild<QAbstractSpinBox *>("dspin_2")->setFocus();
            save->click();
            QTRY_COMPARE(boxes.seen.size(), 1);
            QVERIFY(boxes.seen.first().endsWith("|The value of field \"Name\" must not contain "
                                                "\"||\"."));
            QVERIFY(card->isVisible());
            QVERIFY(save->isEnabled());
            QVERIFY(name->styleSheet().contains("255, 170, 170"));
            QCOMPARE(card->focusWidget(), name);
        },
        [&] { clickListButton(clients, QStringLiteral("btn_Create")); });
    QVERIFY(cardRequests(m_log).isEmpty());
    QCOMPARE(dbValue("SELECT COUNT(*) FROM t1"), QStringLiteral("3"));
}

// The hidden cards that save on their own add each record once. The first card is asked for
// by hand: the program asks for a hidden card that adds a record under a parent nowhere (the
// hidden card of a view's own record edits it), yet the card must still save once.
void tst_CardWork::automaticCardsSaveOnce()
{
    openWindow(false);
    workWindow *list = loadedObjectWindow(AllClients);
    QVERIFY(list);
    m_log.clear();
    emit list->OpenModal(-1, Calls, -1, {1}, 1, false, Clients, 1, true, QHash<int, QString>());
    QTRY_COMPARE(dbValue("SELECT COUNT(*), f2 FROM t2"), QStringLiteral("1|1"));
    QTRY_VERIFY(m_window->findChildren<recordCard *>().isEmpty());
    QTest::qWait(30);
    QCOMPARE(countOf(m_log, Enums::RC_Add), 1);

    // A new client made through the list form gets its calls' initial records from hidden
    // cards.
    m_log.clear();
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_1"), "Ann");
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(list, QStringLiteral("btn_Create")); });
    QTRY_COMPARE(dbValue("SELECT group_concat(f1 || ':' || f2, ' ') FROM t2 WHERE f1 != ''"),
                 QStringLiteral("call a:2 call b:2"));
    QTRY_VERIFY(m_window->findChildren<recordCard *>().isEmpty());
    QTest::qWait(30);
    // The client and its two calls.
    QCOMPARE(countOf(m_log, Enums::RC_Add), 3);
    // Each card asked once whether its text was free.
    QCOMPARE(m_log.filter("||;t2||;7||;").size(), 2);
}

void tst_CardWork::linkedTexts_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("recId");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("shown");

    const QString visit = "3||;t3||;12||;1||:1||+1||:1";
    QTest::newRow("edit, local") << false << Visits << 1 << false << visit << "Bob";
    QTest::newRow("edit, network") << true << Visits << 1 << false << visit << "Bob";
    QTest::newRow("copy") << false << Visits << 1 << true << visit << "Bob";
    QTest::newRow("through the linked record's link")
        << false << Notes << 1 << false << "4||;t4||;12||;1||:3||+1||.1||+1||:1"
        << "Bob";
    QTest::newRow("no linked record") << false << Visits << 2 << false << QString() << QString();
}

void tst_CardWork::linkedTexts()
{
    QFETCH(bool, network);
    QFETCH(int, objId);
    QFETCH(int, recId);
    QFETCH(bool, copy);
    QFETCH(QString, request);
    QFETCH(QString, shown);
    openWindow(network);
    workWindow *records = loadedObjectWindow(objId);
    QVERIFY(records);
    // The row is chosen first: only the card's own requests are counted.
    clickRecord(records, recId);
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    m_log.clear();
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY2(card->findChild<QToolButton *>("ctrl_Save")->isEnabled(),
                         qPrintable(m_log.join('\n')));
            auto *link = card->findChild<QWidget *>("ctrlObjSet_1");
            QVERIFY(link);
            QCOMPARE(link->findChild<QLineEdit *>("lineEdit")->text(), shown);
            const QStringList asked = cardRequests(m_log).filter("||;12||;");
            QCOMPARE(asked.size(), request.isEmpty() ? 0 : 1);
            if (!request.isEmpty())
                QVERIFY2(asked.first().split("|||").contains(request) ||
                             asked.first() == "6:" + request,
                         qPrintable(asked.first()));
            // The record id stays what the link holds: the text is only shown.
            QCOMPARE(card->getControlValue(1, true, true, false, false, false),
                     recId == 2 ? QStringLiteral("-1") : QStringLiteral("1"));
        },
        [&] {
            if (copy)
                clickListButton(records, QStringLiteral("btn_Copy"));
            else
                doubleClickRecord(records, recId);
        });
}

void tst_CardWork::linkThatLoops()
{
    openWindow(false);
    workWindow *loops = loadedObjectWindow(Loops);
    QVERIFY(loops);
    clickRecord(loops, 1);
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    m_log.clear();
    boxAnswerer boxes({"OK"});
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QCOMPARE(card->findChild<QLineEdit *>("edit_2")->text(), QStringLiteral("round"));
            QCOMPARE(card->findChild<QWidget *>("ctrlObjSet_1")
                         ->findChild<QLineEdit *>("lineEdit")
                         ->text(),
                     QString());
        },
        [&] { doubleClickRecord(loops, 1); });
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith(
                 "|Circular reference detected. Data for field \"Self\" cannot be retrieved."),
             qPrintable(boxes.seen.first()));
    QVERIFY(cardRequests(m_log).filter("||;12||;").isEmpty());
}

void tst_CardWork::parentShownThroughItsLink_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("local") << false;
    QTest::newRow("network") << true;
}

void tst_CardWork::parentShownThroughItsLink()
{
    QFETCH(bool, network);
    openWindow(network);
    // A list form's sub-list opens cards under the list's record.
    workWindow *list = loadedObjectWindow(AllVisits);
    QVERIFY(list);
    clickRecord(list, 1);
    auto *notes = list->findChild<avSublistSub *>();
    QVERIFY(notes);
    QTRY_VERIFY(notes->isVisible());
    auto *create = notes->findChild<QToolButton *>(QStringLiteral("btn_Create"));
    QVERIFY(create);
    QTRY_VERIFY(create->isVisible() && create->isEnabled());
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());
    const QStringList visitText{"6:3||;t3||;13||;3||+1||,1||+1||:1||:1||:0"};

    // A card asked for under a parent before it is built leaves the link to the parent out and
    // keeps its text. No click asks for such a card of a child record (a sub-list's card learns
    // its parent once built, below), so it is asked for by hand.
    m_log.clear();
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            // The visit's own first field is a link: its client's name stands for the visit.
            QCOMPARE(cardRequests(m_log), visitText);
            QCOMPARE(card->loadedValues.value(1), QStringLiteral("Bob"));
            QVERIFY(!card->findChild<QWidget *>("ctrlObjSet_1"));
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_2"), "later");
            QTest::keyClick(card->findChild<QLineEdit *>("edit_2"), Qt::Key_Return);
            QTRY_VERIFY(closedCard(card));
        },
        [&] {
            emit list->OpenModal(-1, Notes, -1, {1, 2, 3, 4, 5, 6, 7, 8}, 1, false, Visits, 1,
                                 false, QHash<int, QString>());
        });
    QCOMPARE(dbValue("SELECT f1, f2 FROM t4 WHERE f0 == 2"), QStringLiteral("1|later"));
    QTRY_VERIFY(!m_window->Dispatcher()->IsWaiting() && !m_window->IsProgressVisible());

    // The sub-list's Create: the link to the visit shows, holding the visit.
    m_log.clear();
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            QCOMPARE(cardRequests(m_log), visitText);
            auto *link = card->findChild<QWidget *>("ctrlObjSet_1");
            QVERIFY(link);
            QCOMPARE(link->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("Bob"));
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_2"), "sub");
            QTest::keyClick(card->findChild<QLineEdit *>("edit_2"), Qt::Key_Return);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { QTest::mouseClick(create, Qt::LeftButton); });
    QCOMPARE(dbValue("SELECT f1, f2 FROM t4 WHERE f0 == 3"), QStringLiteral("1|sub"));
}

void tst_CardWork::pickedRecord()
{
    openWindow(false);
    workWindow *visits = loadedObjectWindow(Visits);
    QVERIFY(visits);
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
            pickRecord(card, 1);
            auto *link = card->findChild<QWidget *>("ctrlObjSet_1");
            QCOMPARE(link->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("Bob"));
            QVERIFY(card->changedFields.contains(1));
            QTest::keyClicks(card->findChild<QLineEdit *>("edit_2"), "picked");
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(visits, QStringLiteral("btn_Create")); });
    QCOMPARE(dbValue("SELECT f1, f2 FROM t3 WHERE f0 == 3"), QStringLiteral("1|picked"));
}

void tst_CardWork::cleanupTestCase()
{
    waitForLineEditFades();
}

QTEST_MAIN(tst_CardWork)
#include "tst_cardwork.moc"
