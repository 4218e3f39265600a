// Record cards opened and finished on the real request road: a list form's new main record and
// the hidden cards of its children's initial records, and an edit card whose first batch fails
// in network work. Every step is a click; the engine or the worker answers.
#include "../core/lineeditfades.h"
#include "cardwindow.h"
#include "app/settings.h"
#include "listformproject.h"
#include "model/omobject.h"
#include "projectfixture.h"
#include "runtime/avlistlink.h"
#include "runtime/cardbatch.h"
#include "runtime/formselect.h"
#include "runtime/link/avsublistequal.h"

#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Road");
constexpr int Clients = 1;
constexpr int Calls = 2;
constexpr int Tags = 3;
constexpr int ClientTags = 4;
constexpr int AllClients = 10;

// "Clients" with one record, Bob; "Calls": child records of a client with a unique text and
// the initial records "call a" and "call b"; "Tags" paired with clients through the link
// object "Client tags", which has a note of its own; the list form "All clients" with the tags
// and the calls as its sub-lists. existingCall, when not empty, is a call of Bob's already
// stored.
void makeProject(const QString &existingCall)
{
    QJsonObject calls =
        object(Calls, "Calls",
               QJsonArray{field(1, Enums::FT_String, "Text", {{"tab", 1}, {"d", 1}, {"unq", "1"}}),
                          field(2, Enums::FT_Object, "Client",
                                {{"oid", Clients}, {"in_link", true}, {"tab", 1}, {"d", 1}})});
    calls.insert("IR", QJsonArray{QJsonArray{QJsonObject{{"fid", 1}, {"val", "call a"}}},
                                  QJsonArray{QJsonObject{{"fid", 1}, {"val", "call b"}}}});
    QJsonObject clientTags = object(
        ClientTags, "Client tags",
        QJsonArray{field(1, Enums::FT_Object, "Client", {{"oid", Clients}, {"in_link", true}}),
                   field(2, Enums::FT_Object, "Tag", {{"oid", Tags}, {"in_link", true}}),
                   field(3, Enums::FT_String, "Note", {{"tab", 1}, {"d", 1}})});
    clientTags.insert("t", Enums::OT_Link);
    const QJsonArray children{
        QJsonObject{{"n", "Tags"}, {"c_oid", Tags}, {"rel", 2}, {"ctrl", 1}},
        QJsonObject{{"n", "Calls"}, {"c_oid", Calls}, {"rel", 1}, {"ctrl", 1}}};
    QJsonObject json = structure(
        QJsonArray{object(Clients, "Clients",
                          QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}})}),
                   calls,
                   object(Tags, "Tags",
                          QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}})}),
                   clientTags},
        QJsonArray{listFormProject::listForm(
            AllClients, "All clients", Clients,
            QJsonArray{listFormProject::column(1, Enums::FT_String)},
            {{"tabs", "1"}, {"etabs", "1"}, {"btn", "1,3,4"}, {"CC", children}})});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,10");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QStringList sql{"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                    "INSERT INTO t1 (f1) VALUES ('Bob')",
                    "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                    "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                    "INSERT INTO t3 (f1) VALUES ('red'), ('blue')",
                    "CREATE TABLE t1_3 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 INTEGER, f3 TEXT)"};
    if (!existingCall.isEmpty())
        sql << QStringLiteral("INSERT INTO t2 (f1, f2) VALUES ('%1', 1)").arg(existingCall);
    QVERIFY(execute(Project, sql));
}

QString callsOf(int client)
{
    return dbValue(QStringLiteral("SELECT group_concat(f1, ',') FROM (SELECT f1 FROM t2 WHERE "
                                  "f2 = %1 ORDER BY f0)")
                       .arg(client));
}
} // namespace

class tst_CardRoad : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardRoad() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void planOfABatch_data();
    void planOfABatch();
    void newMainRecordGetsItsInitialRecords();
    void clashingInitialRecordIsTold();
    void extraFieldsCardLoadsAndSaves();
    void failedFirstBatchClosesTheCard();

private:
    // The list form, once it has loaded.
    workWindow *openList();
    // Creates a main record through the list form's card: Create, the name typed, Save.
    void createClient(workWindow *list, const QString &name);
    // No card is left, nothing modal, no overlay: the list form can be used.
    void checkUsable(workWindow *list);

    // Rejects a modal card that is still there long after it should have gone, so that the
    // code that hangs fails the test instead of holding it. Only a card seen at two ticks in a
    // row goes: a card that a slow machine is still loading is left alone.
    QTimer m_watchdog;
    QPointer<recordCard> m_stuckCard;
};

void tst_CardRoad::initTestCase()
{
    setUpOnce();
    m_watchdog.setInterval(60000);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        auto *card = qobject_cast<recordCard *>(QApplication::activeModalWidget());
        if (card && card == m_stuckCard)
            card->reject();
        m_stuckCard = card;
    });
}

void tst_CardRoad::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_CardRoad::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    m_log.clear();
    m_stuckCard.clear();
    m_watchdog.start();
}

void tst_CardRoad::cleanup()
{
    m_watchdog.stop();
    closeWindow();
}

void tst_CardRoad::planOfABatch_data()
{
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QStringList>("cards");

    QTest::newRow("two objects, two records each")
        << QList<int>{1, 2} << QStringList{"1:a", "1:b last", "2:c", "2:d last"};
    QTest::newRow("an empty record is passed over, even the last")
        << QList<int>{3} << QStringList{"3:e last"};
    QTest::newRow("an object without records, an unknown id")
        << QList<int>{4, 77, 1} << QStringList{"1:a", "1:b last"};
    QTest::newRow("nothing asked") << QList<int>{} << QStringList{};
}

void tst_CardRoad::planOfABatch()
{
    QFETCH(QList<int>, asked);
    QFETCH(QStringList, cards);
    const auto make = [](int id, const QList<QHash<int, QString>> &records) {
        auto object = std::make_unique<omObject>(id, QStringLiteral("O%1").arg(id), 1);
        object->initialRecords = records;
        return object;
    };
    std::map<int, std::unique_ptr<omObject>> objects;
    objects[1] = make(1, {{{1, "a"}}, {{1, "b"}}});
    objects[2] = make(2, {{{1, "c"}}, {{1, "d"}}});
    objects[3] = make(3, {{{1, "e"}}, {}});
    objects[4] = make(4, {});
    QStringList planned;
    const QList<cardBatch::card> plan = cardBatch::Plan(asked, [&objects](int id) {
        const auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second.get();
    });
    for (const cardBatch::card &card : plan)
        planned << QStringLiteral("%1:%2%3")
                       .arg(card.objectId)
                       .arg(card.values.value(1))
                       .arg(card.lastOfObject ? " last" : "");
    QCOMPARE(planned, cards);
}

workWindow *tst_CardRoad::openList()
{
    m_window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(AllClients))->click();
    auto *list = qobject_cast<workWindow *>(m_window->formWindows.value(AllClients));
    if (list &&
        !QTest::qWaitFor(
            [this, list] { return list->CurrentRecordId() == 1 && !m_window->IsProgressVisible(); },
            TIRN_TRY_MS))
        return nullptr;
    return list;
}

static QToolButton *createButton(workWindow *list)
{
    // The list's own button, not its sub-list's.
    auto *area = list->findChild<avListLink *>();
    return area ? area->findChild<QToolButton *>(QStringLiteral("btn_Create")) : nullptr;
}

void tst_CardRoad::createClient(workWindow *list, const QString &name)
{
    QToolButton *create = createButton(list);
    QVERIFY(create);
    QTest::mouseClick(create, Qt::LeftButton);
    QPointer<formModal> card;
    QTRY_VERIFY((card = qobject_cast<formModal *>(QApplication::activeModalWidget())) &&
                card->isVisible());
    QCOMPARE(card->objectName(), QStringLiteral("formModal_%1").arg(Clients));
    auto *save = card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
    QTRY_VERIFY(save->isEnabled());
    QTest::keyClicks(card->findChild<QLineEdit *>(QStringLiteral("edit_1")), name);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!card || !card->isVisible());
}

void tst_CardRoad::checkUsable(workWindow *list)
{
    QTRY_VERIFY(m_window->findChildren<recordCard *>().isEmpty());
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_window->viewTypeStack.size(), 1);
    // A further card opens and answers the user.
    QTest::mouseClick(createButton(list), Qt::LeftButton);
    QPointer<formModal> card;
    QTRY_VERIFY((card = qobject_cast<formModal *>(QApplication::activeModalWidget())) &&
                card->isVisible());
    QTRY_VERIFY(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->isEnabled());
    QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")),
                      Qt::LeftButton);
    QTRY_VERIFY(!card);
}

// The new client's card saves inside the engine's answer; the hidden cards of the calls then
// load and save one after another and the list shows the new client.
void tst_CardRoad::newMainRecordGetsItsInitialRecords()
{
    makeProject(QString());
    openPlainWindow();
    workWindow *list = openList();
    QVERIFY(list);
    boxAnswerer boxes({});
    createClient(list, QStringLiteral("Ann"));
    QTRY_COMPARE(callsOf(2), QStringLiteral("call a,call b"));
    QCOMPARE(dbValue("SELECT f1 FROM t1 WHERE f0 = 2"), QStringLiteral("Ann"));
    QTRY_COMPARE(list->CurrentRecordId(), 2);
    checkUsable(list);
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(dbValue("SELECT COUNT(*) FROM t2"), QStringLiteral("2"));
}

// "call a" is taken already: the user is told that it was not made and why; "call b" is made,
// the new client stays and every window can be used.
void tst_CardRoad::clashingInitialRecordIsTold()
{
    makeProject(QStringLiteral("call a"));
    openPlainWindow();
    workWindow *list = openList();
    QVERIFY(list);
    boxAnswerer boxes({"OK"});
    createClient(list, QStringLiteral("Ann"));
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith(
                 "|Record \"call a\" of \"Calls\" was not saved.\nThe value of field \"Text\" is "
                 "already taken."),
             qPrintable(boxes.seen.first()));
    QTRY_COMPARE(callsOf(2), QStringLiteral("call b"));
    QCOMPARE(callsOf(1), QStringLiteral("call a"));
    QCOMPARE(dbValue("SELECT f1 FROM t1 WHERE f0 = 2"), QStringLiteral("Ann"));
    QTRY_COMPARE(list->CurrentRecordId(), 2);
    checkUsable(list);
    QCOMPARE(boxes.seen.size(), 1);
}

// Linking a tag opens the card of the new row's extra fields inside the answer that made the
// row: the card loads, and Save stores the note typed.
void tst_CardRoad::extraFieldsCardLoadsAndSaves()
{
    makeProject(QString());
    openPlainWindow();
    workWindow *list = openList();
    QVERIFY(list);
    boxAnswerer boxes({});
    auto *tags = list->findChild<avSublistEqual *>();
    QVERIFY(tags);
    QVERIFY(tags->isVisible());
    QTest::mouseClick(tags->findChild<QToolButton *>(QStringLiteral("btn_Create")), Qt::LeftButton);
    QPointer<formSelect> picker;
    QTRY_VERIFY(
        (picker = m_window->findChild<formSelect *>(QStringLiteral("formSelect_%1").arg(Tags))) &&
        picker->isVisible());
    auto *table = picker->findChild<QTableView *>(QStringLiteral("tbl_List"));
    QTRY_COMPARE(table->model()->rowCount(), 2);
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString() == QStringLiteral("blue"))
            table->selectRow(row);
    }
    auto *ok = picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
    QTRY_VERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);

    QPointer<formModal> card;
    QTRY_VERIFY((card = qobject_cast<formModal *>(QApplication::activeModalWidget())) &&
                card->isVisible());
    QCOMPARE(card->objectName(), QStringLiteral("formModal_%1").arg(ClientTags));
    QCOMPARE(dbValue("SELECT f1, f2, f3 FROM t1_3"), QStringLiteral("1|2|"));
    auto *save = card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
    QTRY_VERIFY(save->isEnabled());
    QTest::keyClicks(card->findChild<QLineEdit *>(QStringLiteral("edit_3")), QStringLiteral("vip"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!card);
    QCOMPARE(dbValue("SELECT f1, f2, f3 FROM t1_3"), QStringLiteral("1|2|vip"));
    QTRY_COMPARE(tags->Table()->rowCount(), 1);
    checkUsable(list);
    QCOMPARE(boxes.seen, QStringList());
}

// In network work an edit card stays out of sight until the server has locked the record; when
// that first batch fails, the user reads why and the card goes, releasing nothing.
void tst_CardRoad::failedFirstBatchClosesTheCard()
{
    makeProject(QString());
    openWindow(true);
    workWindow *clients = objectWindow(Clients);
    QVERIFY(clients);
    m_worker->readFailure = -int(Enums::RC_ReadModal);
    m_log.clear();
    boxAnswerer boxes({"OK"});
    QPointer<formModal> card;
    bool unseenDuringBox = false;
    boxes.onBox = [&] {
        card = m_window->findChild<formModal *>();
        unseenDuringBox = card && card->windowOpacity() == 0.0;
    };
    doubleClickRecord(clients, 1);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().endsWith("|Data read error"), qPrintable(boxes.seen.first()));
    // The card was there, unseen, while the box was up.
    QVERIFY(unseenDuringBox);
    QTRY_VERIFY(m_window->findChildren<recordCard *>().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_window->IsProgressVisible());
    QCOMPARE(m_window->viewTypeStack.size(), 1);
    for (const QString &request : qAsConst(m_log))
        QVERIFY2(!request.startsWith("22:"), qPrintable(request));
    // The object window answers again: its record opens once the server reads again.
    m_worker->readFailure = 0;
    doubleClickRecord(clients, 1);
    QTRY_VERIFY((card = m_window->findChild<formModal *>()) && card->windowOpacity() == 1.0 &&
                card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->isEnabled());
    QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("edit_1"))->text(), QStringLiteral("Bob"));
    QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")),
                      Qt::LeftButton);
    QTRY_VERIFY(!card);
}

QTEST_MAIN(tst_CardRoad)
#include "tst_cardroad.moc"
