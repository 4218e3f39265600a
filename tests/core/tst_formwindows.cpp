#include "../network/httpsstandin.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/enums2.h"
#include "core/requestdispatcher.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/html/htmlpage.h"
#include "runtime/html/viewformhtml.h"
#include "runtime/recordcard.h"
#include "runtime/workwindow.h"
#include "storage/sqlitecipherdriver.h"

#include <QAction>
#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <functional>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Forms");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int Calls = 3;
constexpr int Notes = 4;
// An object whose name looks like a web address.
constexpr int Shouting = 5;
constexpr int AllClients = 10;
constexpr int Totals = 11;
constexpr int Page = 12;
constexpr int Mailing = 13;
// HTML forms: links in the form area, a plain window, pictures in the form area.
constexpr int Links = 14;
constexpr int Sheet = 15;
constexpr int Pictures = 16;
const QString LinksPage =
    QStringLiteral("<p><a href=\"https://x\">web</a> and <a href=\"HTTPS://x\">shout</a> and "
                   "<a href=\"file:///tmp/nowhere.txt\">file</a></p>"
                   "<p><a href=\" Clients \">clients</a> and <a href=\"Nothing\">nothing</a></p>");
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
// group "Reports", HTML forms (one that opens on top, one in a window, one with links and
// one with the given pictures page), an SMS mailing, ten shelves and "HTTPS://x";
// "Orders", "Calls" and "Notes" are not in the navigation order. Calls and Notes each start
// with an empty initial record and two others.
QJsonObject formsStructure(const QString &picturesPage)
{
    QJsonArray objects{
        object(Clients, "Clients",
               QJsonArray{field(1, Enums::FT_String, "Name", {{"tab", 1}, {"d", 1}})}),
        object(Orders, "Orders",
               QJsonArray{field(1, Enums::FT_String, "Item", {{"tab", 1}}),
                          field(2, Enums::FT_Object, "Client", {{"oid", Clients}, {"tab", 1}})}),
        child(Calls, "Calls", initialRecords("call a", "call b")),
        child(Notes, "Notes", initialRecords("note a", "note b")),
        object(Shouting, "HTTPS://x", QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})})};
    QStringList order{"1", "10", "11", "12", "13", "14", "15", "16", "5"};
    for (int id = FirstShelf; id < FirstShelf + Shelves; ++id) {
        objects.append(object(id, QStringLiteral("Shelf %1").arg(id),
                              QJsonArray{field(1, Enums::FT_String, "Name", {{"d", 1}})}));
        order << QString::number(id);
    }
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
            QJsonObject{{"t", 5}, {"id", Mailing}, {"n", "Mailing"}, {"oid", 1}},
            QJsonObject{{"t", 4}, {"id", Links}, {"n", "Links"}, {"v", 1}, {"src", LinksPage}},
            QJsonObject{
                {"t", 4}, {"id", Sheet}, {"n", "Sheet"}, {"v", 2}, {"src", "<p>In a window</p>"}},
            QJsonObject{
                {"t", 4}, {"id", Pictures}, {"n", "Pictures"}, {"v", 1}, {"src", picturesPage}}});
    QJsonObject catalogue = json.value("OO").toObject();
    catalogue.insert("seq", order.join(QLatin1Char(',')));
    json.insert("OO", catalogue);
    return json;
}

void makeProject()
{
    QStringList statements{"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                           "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                           "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)"};
    for (int i = 1; i <= 30; ++i)
        statements << QStringLiteral("INSERT INTO t1 (f1) VALUES ('client %1')").arg(i);
    for (int id = FirstShelf; id < FirstShelf + Shelves; ++id)
        statements << QStringLiteral("CREATE TABLE t%1 (f0 INTEGER PRIMARY KEY, f1 TEXT)").arg(id);
    QVERIFY(execute(Project, statements));
    QVERIFY(writeStructure(Project, formsStructure(QString())));
}

// A press where the link's text is and a release where the other link's text is.
QPoint anchorPoint(QTextBrowser *browser, const QString &href)
{
    QTextDocument *document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            return browser->cursorRect(cursor).center();
        }
    }
    return QPoint(-1, -1);
}

void clickLink(QTextBrowser *browser, const QString &pressOn, const QString &releaseOn)
{
    const QPoint press = anchorPoint(browser, pressOn);
    const QPoint release = anchorPoint(browser, releaseOn);
    QVERIFY(press.x() >= 0 && release.x() >= 0);
    QTest::mousePress(browser->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(browser->viewport(), Qt::LeftButton, Qt::NoModifier, release);
}

QTextBrowser *browserOf(QWidget *view)
{
    return view ? view->findChild<QTextBrowser *>(QStringLiteral("htmlDetail")) : nullptr;
}

QByteArray png(const QColor &colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour of the picture the page shows for the address; invalid for none.
QColor shown(QTextBrowser *browser, const QString &source)
{
    const QImage image =
        browser->document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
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
    void htmlKinds_data();
    void htmlKinds();
    void htmlLinks();
    void htmlPicturesFromResourcesAndCache();
    void htmlPicturesFailAndHang();
    void htmlPicturesKeptAsTheyCame_data();
    void htmlPicturesKeptAsTheyCame();
    void htmlRules_data();
    void htmlRules();

public slots:
    // The desktop's URL handler.
    void openUrl(const QUrl &url) { m_opened << url.toString(); }

private:
    std::unique_ptr<MainWindow> openWindow();
    workWindow *click(MainWindow &window, int id);

    std::unique_ptr<usefulFunctions> m_useful;
    QTemporaryDir m_home;
    QStringList m_opened;
};

void tst_FormWindows::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath("cache")));
    viewFormHtml::SetFetchTimeout(1000);
}

void tst_FormWindows::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    QDir(viewFormHtml::CacheFolder()).removeRecursively();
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

void tst_FormWindows::htmlKinds_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("in the form area") << Links << 1 << "web and shout";
    QTest::newRow("window") << Sheet << 2 << "In a window";
    QTest::newRow("window on top") << Page << 3 << "";
}

// The form area keeps a view of kind 1; kinds 2 and 3 are windows of their own that report
// their closing with their key and leave their geometry behind.
void tst_FormWindows::htmlKinds()
{
    QFETCH(int, formId);
    QFETCH(int, kind);
    QFETCH(QString, text);
    auto window = openWindow();
    workWindow *clients = click(*window, Clients);
    workWindow *view = click(*window, formId);
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("viewForm_%1").arg(formId));
    QVERIFY(view->isVisible());
    QCOMPARE(view->isWindow(), kind != 1);
    QCOMPARE(clients->isVisible(), kind != 1);
    QCOMPARE(bool(view->windowFlags() & Qt::WindowStaysOnTopHint), kind == 3);
    QCOMPARE(view->windowTitle(),
             kind == 1 ? QStringLiteral("Form") : window->FindForm(formId)->name);
    QTextBrowser *browser = browserOf(view);
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(text));
    QVERIFY(browser->isReadOnly());

    QSignalSpy closed(view, &workWindow::Close);
    view->close();
    const QString key = QStringLiteral("Fgm/viewForm_%1").arg(formId);
    const QByteArray geometry =
        Settings::ReadKey(folder(Project) + "/Tirn6_1.ini", key, QString()).toByteArray();
    if (kind == 1) {
        QCOMPARE(closed.size(), 0);
        QCOMPARE(window->formWindows.value(formId), view);
        QVERIFY(geometry.isEmpty());
    } else {
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toInt(), formId);
        QVERIFY(!window->formWindows.contains(formId));
        QVERIFY(!geometry.isEmpty());
    }
}

void tst_FormWindows::htmlLinks()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
    const auto unset = qScopeGuard([] {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    });
    m_opened.clear();
    auto window = openWindow();
    workWindow *view = click(*window, Links);
    QTextBrowser *browser = browserOf(view);
    QVERIFY(browser);

    // Outside addresses open once, through the desktop's handler alone.
    clickLink(browser, "https://x", "https://x");
    QCOMPARE(m_opened, QStringList{"https://x"});
    QCOMPARE(window->currentSdiId, Links);
    // Pressed on one link and released on another: neither.
    clickLink(browser, "https://x", "file:///tmp/nowhere.txt");
    clickLink(browser, "file:///tmp/nowhere.txt", "https://x");
    QCOMPARE(m_opened.size(), 1);
    clickLink(browser, "file:///tmp/nowhere.txt", "file:///tmp/nowhere.txt");
    QCOMPARE(m_opened, (QStringList{"https://x", "file:///tmp/nowhere.txt"}));
    QVERIFY(view->isVisible());

    // The scheme in capitals is no web address: it names the object of that name.
    clickLink(browser, "HTTPS://x", "HTTPS://x");
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(window->currentSdiId, Shouting);
    QVERIFY(window->formWindows.value(Shouting)->isVisible());
    QVERIFY(!view->isVisible());

    // A name that matches nothing opens nothing; an object's name, trimmed, opens its window.
    QCOMPARE(click(*window, Links), view);
    clickLink(browser, "Nothing", "Nothing");
    QCOMPARE(window->currentSdiId, Links);
    QVERIFY(view->isVisible());
    clickLink(browser, " Clients ", " Clients ");
    QCOMPARE(window->currentSdiId, Clients);
    QVERIFY(window->findChild<QToolButton *>("tool_1")->isChecked());
    QVERIFY(window->formWindows.value(Clients)->isVisible());
    QCOMPARE(m_opened.size(), 2);
}

// A picture of the project's resources is shown from there, whatever its address; web
// pictures are fetched once and then come from the cache, each address its own file.
void tst_FormWindows::htmlPicturesFromResourcesAndCache()
{
    httpsStandIn server;
    QVERIFY(server.StartPlain());
    const QString base = server.Address();
    server.SetAnswer("/logo.png", {200, png(Qt::green)});
    server.SetAnswer("/a/pic.png", {200, png(Qt::red)});
    server.SetAnswer("/b/pic.png", {200, png(Qt::blue)});
    const QString page = QStringLiteral("<p><img src=\"%1/logo.png\"> <img src=\"%1/a/pic.png\"> "
                                        "<img src=\"%1/b/pic.png\"> <img src=\"%1/a/pic.png\"></p>")
                             .arg(base);
    QVERIFY(writeStructure(Project, formsStructure(page)));
    QVERIFY(QDir().mkpath(folder(Project) + "/_resource"));
    QVERIFY(QImage::fromData(png(Qt::magenta)).save(folder(Project) + "/_resource/logo.png"));

    {
        auto window = openWindow();
        QTextBrowser *browser = browserOf(click(*window, Pictures));
        QVERIFY(browser);
        QCOMPARE(shown(browser, base + "/logo.png"), QColor(Qt::magenta));
        QTRY_COMPARE(shown(browser, base + "/b/pic.png"), QColor(Qt::blue));
        QCOMPARE(shown(browser, base + "/a/pic.png"), QColor(Qt::red));
        QCOMPARE(server.counts.value("/logo.png"), 0);
        QCOMPARE(server.counts.value("/a/pic.png"), 1);
        QCOMPARE(server.counts.value("/b/pic.png"), 1);
        // Two files, neither under the bare file name.
        const QStringList cached = viewFormHtml::CacheFolder().entryList(QDir::Files);
        QCOMPARE(cached.size(), 2);
        QVERIFY(!cached.join(' ').contains("pic"));

        // The next opening, and one in a view made afresh, take them from the cache.
        click(*window, Clients);
        click(*window, Pictures);
        QCOMPARE(shown(browser, base + "/a/pic.png"), QColor(Qt::red));
    }
    auto window = openWindow();
    QTextBrowser *browser = browserOf(click(*window, Pictures));
    QVERIFY(browser);
    QCOMPARE(shown(browser, base + "/a/pic.png"), QColor(Qt::red));
    QCOMPARE(shown(browser, base + "/b/pic.png"), QColor(Qt::blue));
    QCOMPARE(shown(browser, base + "/logo.png"), QColor(Qt::magenta));
    QTest::qWait(50);
    QCOMPARE(server.requests.size(), 2);
}

// Pictures are fetched one after another: a failed one stays broken and a hanging one is given
// up, and the pictures after them still come.
void tst_FormWindows::htmlPicturesFailAndHang()
{
    httpsStandIn server;
    QVERIFY(server.StartPlain());
    const QString base = server.Address();
    server.SetAnswer("/one.png", {200, png(Qt::red)});
    server.SetAnswer("/bad.png", {404, QByteArray("none")});
    server.SetAnswer("/slow.png", {200, png(Qt::yellow), true});
    server.SetAnswer("/three.png", {200, png(Qt::blue)});
    server.SetAnswer("/notes.png", {200, QByteArray("not a picture")});
    QString page;
    for (const char *name : {"one", "bad", "slow", "notes", "three"})
        page += QStringLiteral("<img src=\"%1/%2.png\">").arg(base, QLatin1String(name));
    // Only web addresses are fetched.
    page += QStringLiteral("<img src=\"ftp://127.0.0.1/four.png\">");
    QVERIFY(writeStructure(Project, formsStructure(page)));

    auto window = openWindow();
    QTextBrowser *browser = browserOf(click(*window, Pictures));
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(shown(browser, base + "/three.png"), QColor(Qt::blue), 15000);
    QCOMPARE(shown(browser, base + "/one.png"), QColor(Qt::red));
    QVERIFY(!shown(browser, base + "/bad.png").isValid());
    QVERIFY(!shown(browser, base + "/slow.png").isValid());
    QVERIFY(!shown(browser, base + "/notes.png").isValid());
    QCOMPARE(server.requests.size(), 5);
    for (const QByteArray path : {"/one.png", "/bad.png", "/slow.png", "/notes.png", "/three.png"})
        QCOMPARE(server.counts.value(path), 1);
    // What was not a picture is not kept.
    QCOMPARE(viewFormHtml::CacheFolder().entryList(QDir::Files).size(), 2);
}

void tst_FormWindows::htmlPicturesKeptAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("bytes");
    QFile gif(QStringLiteral(TIRN_TEST_DATA "/pictures/dot.gif"));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    QImage photo(4, 4, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&buffer, "JPG", 50));
    // Qt reads GIF but cannot write it.
    QTest::newRow("GIF") << QByteArray("/dot.gif") << gif.readAll();
    QTest::newRow("JPEG") << QByteArray("/photo.jpg") << jpeg;
    QTest::newRow("JPEG at a PNG address") << QByteArray("/photo.png") << jpeg;
}

// A fetched picture is kept byte for byte, whatever its kind, and the next opening shows it
// from the cache.
void tst_FormWindows::htmlPicturesKeptAsTheyCame()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, bytes);
    httpsStandIn server;
    QVERIFY(server.StartPlain());
    server.SetAnswer(path, {200, bytes});
    const QString address = server.Address() + QString::fromLatin1(path);
    QVERIFY(
        writeStructure(Project, formsStructure(QStringLiteral("<img src=\"%1\">").arg(address))));
    const QColor colour = QImage::fromData(bytes).pixelColor(0, 0);
    QVERIFY(colour.isValid());
    {
        auto window = openWindow();
        QTextBrowser *browser = browserOf(click(*window, Pictures));
        QVERIFY(browser);
        QTRY_COMPARE(shown(browser, address), colour);
    }
    const QDir cache = viewFormHtml::CacheFolder();
    const QStringList cached = cache.entryList(QDir::Files);
    QCOMPARE(cached.size(), 1);
    QFile kept(cache.filePath(cached.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);

    auto window = openWindow();
    QTextBrowser *browser = browserOf(click(*window, Pictures));
    QVERIFY(browser);
    QCOMPARE(shown(browser, address), colour);
    QCOMPARE(server.counts.value(path), 1);
}

void tst_FormWindows::htmlRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QString>("resourceName");

    QTest::newRow("https") << "https://h/p/a.png" << true << "a.png";
    QTest::newRow("http") << "http://h/a.png?x=1" << true << "a.png?x=1";
    QTest::newRow("capitals") << "HTTPS://h/a.png" << false << "a.png";
    QTest::newRow("www") << "www.h/a.png" << true << "a.png";
    QTest::newRow("file") << "file:///tmp/a.png" << true << "a.png";
    QTest::newRow("ftp") << "ftp://h/a.png" << false << "a.png";
    QTest::newRow("name") << "Clients" << false << "Clients";
    QTest::newRow("up") << "http://h/a/.." << true << "";
    QTest::newRow("folder") << "http://h/a/" << true << "";
}

void tst_FormWindows::htmlRules()
{
    QFETCH(QString, text);
    QFETCH(bool, outside);
    QFETCH(QString, resourceName);
    QCOMPARE(htmlPage::IsOutsideLink(text), outside);
    QCOMPARE(htmlPage::ResourceName(text), resourceName);
}

QTEST_MAIN(tst_FormWindows)
#include "tst_formwindows.moc"
