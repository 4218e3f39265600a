#include "core/enums2.h"
#include "core/requestdispatcher.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/recordcard.h"
#include "runtime/workwindow.h"
#include "storage/sqlitecipherdriver.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Forms");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int Calls = 3;
constexpr int Notes = 4;
constexpr int AllClients = 10;
constexpr int Totals = 11;
constexpr int Page = 12;
constexpr int Mailing = 13;
// Ten plain objects from this id on, enough to fill the cache of work windows.
constexpr int FirstShelf = 20;
constexpr int Shelves = 10;

QJsonArray initialRecords(const QString &first, const QString &second)
{
    const auto record = [](const QString &text) {
        return QJsonArray{QJsonObject{{"fid", 1}, {"val", text}}};
    };
    return QJsonArray{QJsonArray(), record(first), record(second)};
}

QJsonObject child(int id, const QString &name, const QJsonArray &records)
{
    QJsonObject json = object(id, name,
                              QJsonArray{field(1, Enums::FT_String, "Text", {{"tab", 1}}),
                                         field(2, Enums::FT_Object, "Client",
                                               {{"oid", Clients}, {"in_link", true}, {"tab", 1}})});
    json.insert("IR", records);
    return json;
}

// "Clients" with 30 records, in the menu with its list form "All clients", a result form in
// group "Reports", an HTML form that opens on top, an SMS mailing and ten shelves; "Orders",
// "Calls" and "Notes" are not in the navigation order. Calls and Notes each start with an
// empty initial record and two others.
void makeProject()
{
    QStringList statements{"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                           "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)"};
    for (int i = 1; i <= 30; ++i)
        statements << QStringLiteral("INSERT INTO t1 (f1) VALUES ('client %1')").arg(i);
    QJsonArray objects{
        object(Clients, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}})}),
        object(Orders, "Orders",
               QJsonArray{field(1, Enums::FT_String, "Item", {{"tab", 1}}),
                          field(2, Enums::FT_Object, "Client", {{"oid", Clients}, {"tab", 1}})}),
        child(Calls, "Calls", initialRecords("call a", "call b")),
        child(Notes, "Notes", initialRecords("note a", "note b"))};
    QStringList order{"1", "10", "11", "12", "13"};
    for (int id = FirstShelf; id < FirstShelf + Shelves; ++id) {
        statements << QStringLiteral("CREATE TABLE t%1 (f0 INTEGER PRIMARY KEY, f1 TEXT)").arg(id);
        objects.append(object(id, QStringLiteral("Shelf %1").arg(id),
                              QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}));
        order << QString::number(id);
    }
    QVERIFY(execute(Project, statements));
    QJsonObject json = structure(
        objects,
        QJsonArray{
            QJsonObject{{"t", 1},
                        {"id", AllClients},
                        {"n", "All clients"},
                        {"oid", 1},
                        {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}}}}},
            QJsonObject{{"t", 2}, {"id", Totals}, {"n", "Totals"}, {"oid", 1}, {"g", "Reports"}},
            QJsonObject{{"t", 4}, {"id", Page}, {"n", "Page"}, {"v", 3}},
            QJsonObject{{"t", 5}, {"id", Mailing}, {"n", "Mailing"}, {"oid", 1}}});
    QJsonObject catalogue = json.value("OO").toObject();
    catalogue.insert("seq", order.join(QLatin1Char(',')));
    json.insert("OO", catalogue);
    QVERIFY(writeStructure(Project, json));
}

QString value(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("db")));
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<none>");
    return query.value(0).toString();
}

// Runs the action while a modal card is open: the card found by its object name is handed
// to check, which must finish it.
void withCard(const QString &name, const std::function<void(recordCard *)> &check,
              const std::function<void()> &open)
{
    bool seen = false;
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *card = qobject_cast<recordCard *>(QApplication::activeModalWidget());
        if (!card || seen)
            return;
        seen = true;
        poll.stop();
        [&] {
            QCOMPARE(card->objectName(), name);
            check(card);
        }();
        if (card->isVisible())
            card->reject();
        done = true;
    });
    poll.start(5);
    open();
    // Cards open window-modal: open returns at once and check runs while this waits.
    QVERIFY(QTest::qWaitFor([&done] { return done; }, 20000));
    QVERIFY(seen);
}

// A list-form view asks with all ten arguments, the other windows with seven.
void askForCard(workWindow *asker, int objId, int recId)
{
    if (asker->objectName() == QStringLiteral("viewForm_%1").arg(AllClients))
        emit asker->OpenModal(-1, objId, recId, {1}, 1, false, -1, -1, false,
                              QHash<int, QString>());
    else
        emit asker->OpenModal(-1, objId, recId, {1}, 1, false, -1);
}

void save(recordCard *card, int fieldId, const QString &text)
{
    auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(fieldId));
    edit->clear();
    QTest::keyClicks(edit, text);
    auto *saveButton = card->findChild<QToolButton *>("ctrl_Save");
    QTRY_VERIFY(saveButton->isEnabled());
    saveButton->click();
}
} // namespace

class tst_FormWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void navigationOpensAndReuses();
    void openSdiSelectsTheRecord();
    void cardsSaveAndHandBack_data();
    void cardsSaveAndHandBack();
    void cancelReachesOnlyListViews();
    void dialogInsideACardKeepsTheCard();
    void automaticCards();
    void batchCreatesInitialRecords();
    void constructorCard();
    void closeDialogsLeavesTheStacks();
    void htmlWindowAndSmsList();
    void htmlWindowOutlivesTheCache();

private:
    std::unique_ptr<MainWindow> openWindow();
    workWindow *click(MainWindow &window, int id);

    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_FormWindows::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

void tst_FormWindows::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    makeProject();
}

void tst_FormWindows::cleanup()
{
    QSqlDatabase::removeDatabase(QStringLiteral("db"));
}

std::unique_ptr<MainWindow> tst_FormWindows::openWindow()
{
    return openProjectWindow(Project);
}

workWindow *tst_FormWindows::click(MainWindow &window, int id)
{
    auto *button = window.findChild<QToolButton *>(QStringLiteral("tool_%1").arg(id));
    if (!button)
        return nullptr;
    button->click();
    return qobject_cast<workWindow *>(window.formWindows.value(id));
}

void tst_FormWindows::navigationOpensAndReuses()
{
    auto window = openWindow();
    workWindow *clients = click(*window, Clients);
    QVERIFY(clients);
    QCOMPARE(clients->objectName(), QStringLiteral("formSdi_1"));
    QVERIFY(clients->isVisible());
    QCOMPARE(window->currentSdiId, Clients);
    QCOMPARE(window->viewStack, (QVector<QPointer<QWidget>>{clients}));
    QCOMPARE(window->viewTypeStack, (QVector<int>{Enums2::VT_Sdi}));
    // Its list was asked for and answered to it: it shows the first record.
    QCOMPARE(window->Dispatcher()->Requester(), clients);
    QCOMPARE(clients->CurrentRecordId(), 1);
    QCOMPARE(window->Dispatcher()->CurrentObjectId(), Clients);

    emit clients->OpenSdi(Clients, 7);
    QCOMPARE(clients->CurrentRecordId(), 7);

    workWindow *list = click(*window, AllClients);
    QVERIFY(list);
    QCOMPARE(list->objectName(), QStringLiteral("viewForm_10"));
    QVERIFY(list->isVisible());
    QVERIFY(!clients->isVisible());
    QCOMPARE(window->viewTypeStack, (QVector<int>{Enums2::VT_Form}));

    QCOMPARE(click(*window, Clients), clients);
    QVERIFY(clients->isVisible());
    QCOMPARE(clients->CurrentRecordId(), 7);
    QCOMPARE(window->findChildren<QWidget *>("formSdi_1").size(), 1);
    QCOMPARE(window->viewStack, (QVector<QPointer<QWidget>>{clients}));

    // A group menu entry opens its form.
    QTimer::singleShot(0, this, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("tool_%1").arg(Totals));
        QVERIFY(entry);
        entry->trigger();
        menu->close();
    });
    window->findChild<QToolButton *>("tool_")->click();
    QWidget *totals = window->formWindows.value(Totals);
    QVERIFY(totals);
    QCOMPARE(totals->objectName(), QStringLiteral("viewForm_11"));
    QVERIFY(totals->isVisible());
    QCOMPARE(window->currentSdiId, Totals);
    QCOMPARE(window->viewTypeStack, (QVector<int>{Enums2::VT_Form}));

    // An id of neither kind changes nothing.
    window->openSdiForm(999, -1, QString(), false);
    QCOMPARE(window->currentSdiId, Totals);
    QVERIFY(totals->isVisible());
    QCOMPARE(window->viewStack, (QVector<QPointer<QWidget>>{totals}));
    QCOMPARE(window->formWindows.size(), 3);
}

void tst_FormWindows::openSdiSelectsTheRecord()
{
    auto window = openWindow();
    workWindow *list = click(*window, AllClients);
    QVERIFY(list);

    // From another window, at a record, with a warning when it cannot be shown.
    boxAnswerer boxes{{"OK"}};
    emit list->OpenSdi(Clients, 12);
    auto *clients = qobject_cast<workWindow *>(window->formWindows.value(Clients));
    QVERIFY(clients && clients->isVisible());
    QCOMPARE(clients->CurrentRecordId(), 12);
    QVERIFY(window->findChild<QToolButton *>("tool_1")->isChecked());
    QVERIFY(!window->findChild<QToolButton *>("tool_10")->isChecked());
    QVERIFY(boxes.seen.isEmpty());
    emit list->OpenSdi(Clients, 999);
    QTRY_COMPARE(boxes.seen.size(), 1);
    // An id that is neither an object nor a form.
    emit list->OpenSdi(998, 1);
    QCOMPARE(window->currentSdiId, Clients);

    // By prefixed name: what the navigation order holds, which the opening completed with the
    // objects it missed; an unknown name changes nothing.
    window->OpenSdi("All clients");
    QCOMPARE(window->currentSdiId, AllClients);
    QVERIFY(window->findChild<QToolButton *>("tool_10")->isChecked());
    window->OpenSdi("Orders");
    QCOMPARE(window->currentSdiId, Orders);
    window->OpenSdi("Nothing");
    QCOMPARE(window->currentSdiId, Orders);
    QCOMPARE(boxes.seen.size(), 1);
}

void tst_FormWindows::cardsSaveAndHandBack_data()
{
    QTest::addColumn<int>("askerId");
    QTest::addColumn<int>("cardObject");
    QTest::addColumn<bool>("ownInnerLinks");

    QTest::newRow("object window, own object") << Clients << Clients << true;
    QTest::newRow("object window, other object") << Clients << Orders << false;
    QTest::newRow("list-form view") << AllClients << Orders << true;
    QTest::newRow("result view") << Totals << Clients << true;
}

void tst_FormWindows::cardsSaveAndHandBack()
{
    QFETCH(int, askerId);
    QFETCH(int, cardObject);
    QFETCH(bool, ownInnerLinks);
    auto window = openWindow();
    window->openSdiForm(askerId, -1, QString(), false);
    auto *asker = qobject_cast<workWindow *>(window->formWindows.value(askerId));
    QVERIFY(asker);
    QSignalSpy reloads(asker, SIGNAL(RequestData(Enums::RCode, QByteArray)));

    withCard(
        QStringLiteral("formModal_%1").arg(cardObject),
        [&](recordCard *card) {
            QCOMPARE(window->viewStack.size(), 2);
            QCOMPARE(window->viewStack.last(), card);
            QCOMPARE(window->viewTypeStack, (QVector<int>{askerId == Clients ? 1 : 4, 3}));
            QCOMPARE(card->ShowsOwnInnerLinks(), ownInnerLinks);
            QCOMPARE(card->RecordId(), -1);
            save(card, 1, "Zed \"new\"");
            QVERIFY(!card->isVisible());
        },
        [&] { askForCard(asker, cardObject, -1); });

    const QString id =
        value(QStringLiteral("SELECT f0 FROM t%1 WHERE f1 == 'Zed \"new\"'").arg(cardObject));
    QCOMPARE(id, cardObject == Clients ? QStringLiteral("31") : QStringLiteral("1"));
    QCOMPARE(window->viewStack, (QVector<QPointer<QWidget>>{asker}));
    QCOMPARE(window->viewTypeStack.size(), 1);
    // The window beneath reloaded at the new record and took the answer.
    QCOMPARE(reloads.size(), 1);
    QCOMPARE(window->Dispatcher()->Requester(), asker);
    QCOMPARE(window->Dispatcher()->RequesterKind(), window->viewTypeStack.first());
    if (cardObject == Clients)
        QCOMPARE(asker->CurrentRecordId(), 31);
    // The finished card is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->findChildren<recordCard *>().isEmpty());
    QVERIFY(window->viewStack.first());
}

void tst_FormWindows::cancelReachesOnlyListViews()
{
    auto window = openWindow();
    for (int formId : {AllClients, Totals}) {
        window->openSdiForm(formId, -1, QString(), false);
        auto *view = qobject_cast<workWindow *>(window->formWindows.value(formId));
        QVERIFY(view);
        bool heard = false;
        withCard(
            "formModal_1",
            [&](recordCard *card) {
                // A list-form view hears of the cancelled card; a result view does not.
                heard = QObject::disconnect(card, SIGNAL(Cancel(int, int)), view,
                                            SLOT(cancelModal(int, int)));
                card->findChild<QToolButton *>("ctrl_Cancel")->click();
            },
            [&] { askForCard(view, Clients, 3); });
        QCOMPARE(heard, formId == AllClients);
        QCOMPARE(window->viewTypeStack, (QVector<int>{Enums2::VT_Form}));
    }
}

void tst_FormWindows::dialogInsideACardKeepsTheCard()
{
    auto window = openWindow();
    workWindow *clients = click(*window, Clients);
    withCard(
        "formModal_1",
        [&](recordCard *card) {
            auto *rename = new QDialog(card);
            rename->setObjectName("modalRename");
            window->RegisterDialog(rename);
            rename->show();
            rename->accept();
            // The card is still on top and still takes its answers.
            QCOMPARE(window->viewStack.last(), card);
            QCOMPARE(window->viewTypeStack.size(), 2);
            QCOMPARE(window->Dispatcher()->Requester(), card);
            save(card, 1, "after rename");
            QVERIFY(!card->isVisible());
        },
        [&] { emit clients->OpenModal(-1, Clients, -1, {1}, 1, false, -1); });
    QCOMPARE(value("SELECT f0 FROM t1 WHERE f1 == 'after rename'"), QStringLiteral("31"));
    QCOMPARE(window->viewStack, (QVector<QPointer<QWidget>>{clients}));
    QCOMPARE(clients->CurrentRecordId(), 31);
}

void tst_FormWindows::automaticCards()
{
    auto window = openWindow();
    workWindow *clients = click(*window, Clients);
    // Asked by an object window, an automatic card would sit idle: none is made.
    emit clients->OpenModal(-1, Orders, -1, {1}, 1, false, Clients, 5, true,
                            QHash<int, QString>{{1, "ignored"}});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->findChildren<recordCard *>().isEmpty());

    workWindow *list = click(*window, AllClients);
    QSignalSpy reloads(list, SIGNAL(RequestData(Enums::RCode, QByteArray)));
    emit list->OpenModal(-1, Calls, -1, {1}, 1, false, Clients, 5, true, QHash<int, QString>());
    QVERIFY(window->viewTypeStack == QVector<int>{Enums2::VT_Form});
    QTRY_COMPARE(value("SELECT f2 FROM t3"), QStringLiteral("5"));
    QTRY_COMPARE(reloads.size(), 1);
    QTRY_VERIFY(window->findChildren<recordCard *>().isEmpty());
}

void tst_FormWindows::batchCreatesInitialRecords()
{
    auto window = openWindow();
    workWindow *clients = click(*window, Clients);
    // Only a view can be told: from an object window the batch stops before its first card.
    emit clients->OpenModalSubBatch({Calls, Notes}, Clients, 5);
    QCOMPARE(value("SELECT COUNT(*) FROM t3"), QStringLiteral("0"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->findChildren<recordCard *>().isEmpty());

    workWindow *list = click(*window, AllClients);
    QSignalSpy reloads(list, SIGNAL(RequestData(Enums::RCode, QByteArray)));
    emit list->OpenModalSubBatch({Calls, 77, Notes}, Clients, 5);
    // One card after another, each once the one before has finished.
    QTRY_COMPARE(value("SELECT group_concat(f1 || ':' || f2, ' ') FROM t4"),
                 QStringLiteral("note a:5 note b:5"));
    QCOMPARE(value("SELECT group_concat(f1 || ':' || f2, ' ') FROM t3"),
             QStringLiteral("call a:5 call b:5"));
    QTRY_COMPARE(reloads.size(), 2);
    QCOMPARE(window->viewTypeStack, (QVector<int>{Enums2::VT_Form}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->findChildren<recordCard *>().isEmpty());
}

void tst_FormWindows::constructorCard()
{
    auto window = openWindow();
    click(*window, Clients);
    auto *designer = window->findChild<sdiObjects *>();
    QVERIFY(designer);
    // The designer stores what the card returns; this project's structure is not its to
    // write, and the message about that is answered.
    boxAnswerer boxes{{"OK", "OK"}};
    for (int idx : {-1, 2}) {
        QList<QVariantList> returned;
        withCard(
            "formModal_1",
            [&](recordCard *card) {
                QCOMPARE(card->RecordId(), idx);
                QCOMPARE(window->viewTypeStack.last(), int(Enums2::VT_Modal));
                QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(), QStringLiteral("Ann"));
                // The designer's card loads nothing: it is ready at once.
                QVERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
                connect(card, &recordCard::ReturnValues, this, [&](int at, QStringList values) {
                    returned << QVariantList{at, values};
                });
                save(card, 1, "Anna");
            },
            [&] {
                emit designer->OpenModal(Clients, {{1, "Ann"}}, idx);
            });
        QCOMPARE(returned, (QList<QVariantList>{{idx, QStringList{QStringLiteral("1||,Anna")}}}));
        QCOMPARE(window->viewTypeStack.size(), 1);
    }
    QCOMPARE(value("SELECT COUNT(*) FROM t1"), QStringLiteral("30"));

    // Asked by anyone but the designer: no card.
    QTimer::singleShot(0, [] { QVERIFY(!QApplication::activeModalWidget()); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QHash<int, QString> values{{1, "Ann"}};
    QVERIFY(QMetaObject::invokeMethod(window.get(), "openModalConstructor", Q_ARG(int, Clients),
                                      QGenericArgument("QHash<int,QString>", &values),
                                      Q_ARG(int, -1)));
    QVERIFY(window->findChildren<recordCard *>().isEmpty());
}

void tst_FormWindows::closeDialogsLeavesTheStacks()
{
    auto window = openWindow();
    workWindow *clients = click(*window, Clients);
    QStringList rejected;
    for (const char *name : {"first", "second", "third"}) {
        auto *dialog = new QDialog(window.get());
        dialog->setObjectName(name);
        connect(dialog, &QDialog::rejected, this,
                [&rejected, dialog] { rejected << dialog->objectName(); });
        window->RegisterDialog(dialog);
        dialog->show();
    }
    window->viewStack.append(window->findChild<QDialog *>("third"));
    window->viewTypeStack.append(Enums2::VT_Modal);
    window->closeDialogs();
    QCOMPARE(rejected, (QStringList{"first", "second", "third"}));
    QCOMPARE(window->viewTypeStack, (QVector<int>{Enums2::VT_Sdi, Enums2::VT_Modal}));
    QCOMPARE(window->viewStack.first(), clients);
    rejected.clear();
    window->closeDialogs();
    QVERIFY(rejected.isEmpty());
}

void tst_FormWindows::htmlWindowAndSmsList()
{
    const QRect placed(120, 90, 420, 300);
    {
        auto window = openWindow();
        workWindow *clients = click(*window, Clients);
        window->findChild<QToolButton *>("tool_12")->click();
        QWidget *page = window->formWindows.value(Page);
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("viewForm_12"));
        QVERIFY(page->isWindow() && page->isVisible());
        // The work area keeps its window and its button.
        QCOMPARE(window->currentSdiId, Clients);
        QVERIFY(clients->isVisible());
        QVERIFY(window->findChild<QToolButton *>("tool_1")->isChecked());
        QVERIFY(!window->findChild<QToolButton *>("tool_12")->isChecked());
        QCOMPARE(window->viewStack, (QVector<QPointer<QWidget>>{clients}));

        // Opening it again reuses it; closing it stores where it was.
        window->OpenSdi("Page");
        QCOMPARE(window->formWindows.value(Page), page);
        page->setGeometry(placed);
        QPointer<QWidget> gone(page);
        page->close();
        QVERIFY(!window->formWindows.contains(Page));
        QTRY_VERIFY(gone.isNull());
        QVERIFY(!Settings::ReadKey(folder(Project) + "/Tirn6_1.ini", "Fgm/viewForm_12", QString())
                     .toByteArray()
                     .isEmpty());

        for (int i = 0; i < 2; ++i)
            window->openSdiForm(Mailing, -1, QString(), false);
        QCOMPARE(window->smsFormIds, QList<int>{Mailing});
    }
    auto window = openWindow();
    window->OpenSdi("Page");
    QWidget *page = window->formWindows.value(Page);
    QVERIFY(page);
    QCOMPARE(page->size(), placed.size());
}

// Opening many windows trims the cache of hidden ones, but a form in a window of its own is
// still open: opening it again shows that window, and closing it keeps its place.
void tst_FormWindows::htmlWindowOutlivesTheCache()
{
    auto window = openWindow();
    click(*window, Clients);
    window->findChild<QToolButton *>("tool_12")->click();
    QPointer<QWidget> page = window->formWindows.value(Page);
    QVERIFY(page && page->isWindow() && page->isVisible());
    for (int id = FirstShelf; id < FirstShelf + Shelves; ++id)
        QVERIFY(click(*window, id));
    // The cache was trimmed on the way: the first object window is gone.
    QVERIFY(!window->formWindows.contains(Clients));
    QCOMPARE(window->formWindows.value(Page), page.data());

    window->findChild<QToolButton *>("tool_12")->click();
    QCOMPARE(window->formWindows.value(Page), page.data());
    int shown = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        shown += top->objectName() == QStringLiteral("viewForm_12") && top->isVisible();
    QCOMPARE(shown, 1);

    const QRect placed(150, 110, 430, 310);
    page->setGeometry(placed);
    page->close();
    QTRY_VERIFY(page.isNull());
    QVERIFY(!window->formWindows.contains(Page));
    QVERIFY(!Settings::ReadKey(folder(Project) + "/Tirn6_1.ini", "Fgm/viewForm_12", QString())
                 .toByteArray()
                 .isEmpty());
    window->findChild<QToolButton *>("tool_12")->click();
    QWidget *again = window->formWindows.value(Page);
    QVERIFY(again);
    QCOMPARE(again->size(), placed.size());
}

QTEST_MAIN(tst_FormWindows)
#include "tst_formwindows.moc"
