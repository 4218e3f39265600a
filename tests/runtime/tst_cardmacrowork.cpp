#include "../core/lineeditfades.h"
#include "../network/httpsstandin.h"
#include "app/settings.h"
#include "cardwindow.h"
#include "core/err.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "model/omoperation.h"
#include "projectfixture.h"
#include "runtime/card/formmodal.h"
#include "runtime/formselect.h"
#include "runtime/link/viewformlink.h"
#include "runtime/workwindow.h"
#include "widgets/ctrlmacros.h"
#include "widgets/ctrlobjset.h"
#include "widgets/panelprogress.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using namespace projectFixture;

namespace {
const QString Project = QStringLiteral("Macros");
constexpr int Clients = 1;
constexpr int Orders = 2;
constexpr int OrderList = 50;
const QList<int> AllTabs{1, 2, 3, 4, 5, 6, 7, 8};

// Fields of "Orders".
enum OrderField {
    Client = 1,
    Status,
    Day,
    Text,
    Utf,
    Cp1251,
    Unknown,
    Added,
    Opened,
    Runs,
    Source,
    Prev,
    Caption,
    Declined,
    Tax,
    FirstResult, // the ten result fields of the company lookup: 16 to 25
    Second = 26,
};

QJsonObject macro(int id, int kind, const QString &name, int execType, int owner,
                  const QString &tabs, const QJsonObject &extra)
{
    QJsonObject json = extra;
    json.insert("id", id);
    json.insert("t", kind);
    json.insert("n", name);
    json.insert("a", 1);
    json.insert("et", execType);
    json.insert("ofid", owner);
    json.insert("tabs", tabs);
    return json;
}

// "Clients" (Name, City) and "Orders" with a field per macro case; a list form over the
// orders; macros of every kind on the orders, one on the form.
void makeProject()
{
    const auto text = [](int id, const QString &name, int display = 1, int tab = 1) {
        return field(id, Enums::FT_String, name, {{"tab", tab}, {"d", display}});
    };
    QJsonArray orderFields{
        field(Client, Enums::FT_Object, "Client", {{"tab", 1}, {"d", 1}, {"oid", Clients}}),
        text(Status, "Status"),
        field(Day, Enums::FT_Date, "Day", {{"tab", 1}, {"d", 1}, {"v", 1}}),
        text(Text, "Text"),
        text(Utf, "Utf"),
        text(Cp1251, "Cp1251"),
        text(Unknown, "Unknown"),
        text(Added, "Added"),
        text(Opened, "Opened"),
        text(Runs, "Runs"),
        text(Source, "Source"),
        text(Prev, "Prev"),
        field(Caption, Enums::FT_Label, "Caption", {{"tab", 1}, {"d", 1}}),
        text(Declined, "Declined")};
    orderFields << text(Tax, "Tax");
    for (int i = 0; i < 10; ++i) {
        // Two result fields are hidden: what the lookup finds for them is saved all the same.
        orderFields << text(FirstResult + i, QStringLiteral("R%1").arg(i),
                            i == 1 || i == 2 ? 3 : 1);
    }
    orderFields << text(Second, "Second", 1, 2);
    QJsonObject orders = object(Orders, "Orders", orderFields);
    orders.insert("t_d", "Main,Extra");
    QJsonObject json = structure(
        QJsonArray{object(Clients, "Clients", QJsonArray{text(1, "Name"), text(2, "City")}),
                   orders},
        QJsonArray{QJsonObject{
            {"t", 1},
            {"id", OrderList},
            {"n", "Order list"},
            {"oid", Orders},
            {"FF", QJsonArray{QJsonObject{{"id", Status}, {"t", Enums::FT_String}, {"l", 1}}}}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", QStringLiteral("%1,%2,%3").arg(Clients).arg(Orders).arg(OrderList));
    json.insert("OO", objects);

    const auto set = [](const QString &value, int target) {
        return QJsonObject{{"sfid", target}, {"val", value}};
    };
    QJsonObject vip = set("VIP", Status);
    vip.insert("cond", "[Client.City]=Rome");
    vip.insert("m_ok", "set");
    vip.insert("m_fail", "not Rome");
    QJsonObject company{{"sfid", Tax}, {"apik", "key"}, {"seck", "secret"}, {"notif", 1}};
    const QStringList keys{"r_sn",   "r_fn", "r_short", "r_lfs", "r_kpp",
                           "r_ogrn", "r_ad", "r_ad_pc", "r_per", "r_pos"};
    for (int i = 0; i < keys.size(); ++i)
        company.insert(keys.at(i), FirstResult + i);
    QJsonObject noKey = company;
    noKey.remove("apik");
    const auto declension = [](int language, int grammaticalCase, int notify) {
        return QJsonObject{{"lang", language}, {"case", grammaticalCase},
                           {"sfid", Status},   {"rfid", Declined},
                           {"tk", "tok"},      {"notif", notify}};
    };
    const QJsonArray macros{
        macro(1, 1, "Beta", 1, Orders, "2", set("b", Second)),
        macro(2, 1, "Alpha", 1, Orders, "2", set("a", Second)),
        macro(3, 1, "STAMP", 1, Orders, "9", set("[~today]", Day)),
        macro(4, 1, "Vip", 1, Orders, "1", vip),
        macro(5, 1, "Form macro", 1, OrderList, "1", set("form", Status)),
        macro(6, 1, "OnCreate", 4, Orders, "", set("added", Added)),
        macro(7, 1, "OnEdit", 5, Orders, "", set("opened", Opened)),
        macro(8, 2, "Watch", 6, Orders, "", {{"sfid", Text}, {"mid", 9}}),
        macro(9, 1, "Count", 3, Orders, "", set("[Runs]x", Runs)),
        macro(10, 10, "Utf", 6, Orders, "", {{"sfid", Text}, {"rfid", Utf}, {"enc", "UTF-8"}}),
        macro(11, 10, "Cp", 6, Orders, "",
              {{"sfid", Text}, {"rfid", Cp1251}, {"enc", "windows-1251"}}),
        macro(12, 10, "Odd", 6, Orders, "",
              {{"sfid", Text}, {"rfid", Unknown}, {"enc", "no-such-codec"}}),
        macro(13, 6, "Previous", 1, Orders, "1",
              {{"sfid", Source}, {"rfid", Prev}, {"dep", Client}}),
        macro(14, 6, "Broken", 1, Orders, "1", {{"sfid", Caption}, {"rfid", Prev}}),
        macro(15, 4, "Ru", 1, Orders, "1", declension(96, 2, 2)),
        macro(16, 4, "Ua", 1, Orders, "1", declension(129, 4, 1)),
        macro(17, 4, "Kz", 1, Orders, "1", declension(63, 3, 1)),
        macro(18, 5, "Company", 1, Orders, "1", company),
        macro(19, 5, "NoKey", 1, Orders, "1", noKey),
        macro(20, 2, "Loop A", 1, Orders, "1", {{"mid", 21}}),
        macro(21, 2, "Loop B", 3, Orders, "", {{"mid", 20}}),
        // The form's field macros: a company lookup, then an encoding of the same field.
        macro(22, 2, "Look up", 6, OrderList, "", {{"sfid", Tax}, {"mid", 18}}),
        macro(23, 10, "Encode tax", 6, OrderList, "",
              {{"sfid", Tax}, {"rfid", Cp1251}, {"enc", "UTF-8"}})};
    QStringList order;
    for (int id :
         {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        order << QString::number(id);
    json.insert("MM", QJsonObject{{"nid", 24}, {"seq", order.join(',')}, {"ML", macros}});
    QVERIFY(writeStructure(Project, json));

    QStringList columns;
    for (int id = 1; id <= Second; ++id) {
        if (id != Caption)
            columns << QStringLiteral("f%1 %2").arg(id).arg(id == Client ? "INTEGER" : "TEXT");
    }
    QVERIFY(
        execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)",
                          "INSERT INTO t1 (f1, f2) VALUES ('Bob', 'Oslo'), ('Ann', 'Rome')",
                          "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, " + columns.join(", ") + ")",
                          "INSERT INTO t2 (f1, f11, f15) VALUES (2, 'from-ann', '7707083893')",
                          "INSERT INTO t2 (f1, f11) VALUES (1, 'from-bob')"}));

    // The picture of the macro "STAMP", named in another letter case.
    QDir(folder(Project)).mkpath("_resource");
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(folder(Project) + "/_resource/stamp.png"));
}

const QByteArray DeclensionPath[] = {"/russian/declension", "/ukrainian/declension",
                                     "/qazaq/declension"};
const QByteArray CompanyPath = "/suggestions/api/4_1/rs/findById/party";

QStringList macroQueries(const QStringList &log)
{
    QStringList queries;
    for (const QString &line : log) {
        if (line.startsWith(QString::number(Enums::RC_MacroQuery) + ':'))
            queries << line.mid(3);
    }
    return queries;
}

int cardBatches(const QStringList &log)
{
    int count = 0;
    for (const QString &line : log)
        count += line.startsWith(QString::number(Enums::RC_ReadModal) + ':') ? 1 : 0;
    return count;
}
} // namespace

class tst_CardMacroWork : public cardWindowTest
{
    Q_OBJECT
public:
    tst_CardMacroWork() : cardWindowTest(Project) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void buttons();
    void formMacrosOnly();
    void linkedCondition();
    void openingMacros_data();
    void openingMacros();
    void urlEncoding();
    void previousRecord();
    void designedMacros();
    void declension_data();
    void declension();
    void declensionFailures();
    void companyLookup();
    void runAnotherLoop();
    void webCallHoldsTheQueue();
    void companyServiceUnreachable();

private:
    void withOrderCard(int recId, bool copy, const std::function<void(formModal *)> &act);
    static QString text(formModal *card, int fid);
    static void type(formModal *card, int fid, const QString &typed);
    static void click(formModal *card, int macroId);
    static bool overlayShown(formModal *card);

    httpsStandIn m_server;
    std::unique_ptr<Translator> m_translator;
};

void tst_CardMacroWork::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    // The answer keys come from the language files.
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    setUpOnce();
    QVERIFY2(m_server.Start(), "the HTTPS stand-in needs openssl and TLS");
    m_server.TrustInThisProcess();
}

void tst_CardMacroWork::cleanupTestCase()
{
    waitForLineEditFades();
}

void tst_CardMacroWork::init()
{
    QDir(root()).removeRecursively();
    QFile::remove(Settings::GetGlobalIniPath());
    QVERIFY(Settings::WriteKey(Settings::GetGlobalIniPath(), "MorpherUrl", m_server.Address()));
    QVERIFY(Settings::WriteKey(Settings::GetGlobalIniPath(), "DadataUrl", m_server.Address()));
    makeProject();
    m_log.clear();
    m_server.requests.clear();
    m_server.SetAnswer(DeclensionPath[0],
                       {200, "{\"Р\":\"ru-gen\",\"Д\":\"ru-dat\",\"В\":\"ru-acc\"}"});
    m_server.SetAnswer(DeclensionPath[1],
                       {200, "{\"Р\":\"ua-gen\",\"Д\":\"ua-dat\",\"З\":\"ua-acc\"}"});
    m_server.SetAnswer(DeclensionPath[2],
                       {200, "{\"І\":\"kz-gen\",\"Б\":\"kz-dat\",\"Т\":\"kz-acc\"}"});
    m_server.SetAnswer("/get_queries_left_for_today", {200, "<int>987</int>"});
    openWindow(false);
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_CardMacroWork::cleanup()
{
    closeWindow();
}

void tst_CardMacroWork::withOrderCard(int recId, bool copy,
                                      const std::function<void(formModal *)> &act)
{
    workWindow *orders = objectWindow(Orders);
    QVERIFY(orders);
    withCard(act, [&] { emit orders->OpenModal(-1, Orders, recId, AllTabs, 1, copy, -1); });
}

QString tst_CardMacroWork::text(formModal *card, int fid)
{
    return card->getFieldValue(fid, nullptr, false, false, false, false, false, false);
}

void tst_CardMacroWork::type(formModal *card, int fid, const QString &typed)
{
    auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(fid));
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    // One key at a time, as typed; letters beyond ASCII come as text.
    for (const QChar letter : typed)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

void tst_CardMacroWork::click(formModal *card, int macroId)
{
    auto *button = card->findChild<QToolButton *>(QStringLiteral("macro_%1").arg(macroId));
    QVERIFY2(button, qPrintable(QStringLiteral("macro_%1").arg(macroId)));
    button->click();
}

bool tst_CardMacroWork::overlayShown(formModal *card)
{
    auto *overlay = card->findChild<panelProgress *>();
    return overlay && overlay->isVisible();
}

void tst_CardMacroWork::buttons()
{
    withOrderCard(-1, false, [&](formModal *card) {
        // Two macros of tab 2 in the project's order, above the tab's fields.
        auto *row = card->findChild<ctrlMacros *>("ctrlMacros_2");
        QVERIFY(row);
        QCOMPARE(card->getTabLayout(1)->indexOf(row), 0);
        QList<QToolButton *> buttons = row->findChildren<QToolButton *>();
        std::sort(buttons.begin(), buttons.end(),
                  [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
        QStringList names;
        for (QToolButton *button : buttons)
            names << button->objectName();
        QCOMPARE(names, QStringList({"macro_2", "macro_1"}));

        // Tab 9 is no tab of the card: its macro goes to the first.
        auto *ninth = card->findChild<ctrlMacros *>("ctrlMacros_9");
        QVERIFY(ninth);
        QCOMPARE(card->getTabLayout(0)->indexOf(ninth), 0);
        auto *stamp = ninth->findChild<QToolButton *>("macro_3");
        QCOMPARE(stamp->property("iconSource").toString(),
                 folder(Project) + "/_resource/stamp.png");
        QCOMPARE(card->findChild<QToolButton *>("macro_4")->property("iconSource").toString(),
                 QStringLiteral(":/tool/img/tool/macro.png"));
        // The form's macro is not the object's.
        QVERIFY(!card->findChild<QToolButton *>("macro_5"));
        // Macros run by no button have none.
        QVERIFY(!card->findChild<QToolButton *>("macro_6"));
        QVERIFY(!card->findChild<QToolButton *>("macro_9"));

        // Clicking Alpha sets the field of tab 2.
        click(card, 2);
        QCOMPARE(text(card, Second), QStringLiteral("a"));
    });
}

void tst_CardMacroWork::formMacrosOnly()
{
    m_window->openSdiForm(OrderList, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(OrderList));
    QVERIFY(view);
    withCard(
        [&](formModal *card) {
            QVERIFY(card->findChild<QToolButton *>("macro_5"));
            for (int id : {1, 2, 3, 4, 13, 18})
                QVERIFY(!card->findChild<QToolButton *>(QStringLiteral("macro_%1").arg(id)));
            // The object's opening macros are not the form's either.
            QCOMPARE(text(card, Added), QString());
            click(card, 5);
            QCOMPARE(text(card, Status), QStringLiteral("form"));
        },
        [&] {
            emit view->OpenModal(OrderList, Orders, -1, AllTabs, 1, false, -1, -1, false,
                                 QHash<int, QString>());
        });
}

void tst_CardMacroWork::linkedCondition()
{
    withOrderCard(1, false, [&](formModal *card) {
        QCOMPARE(card->findChild<ctrlObjSet *>()->findChild<QLineEdit *>("lineEdit")->text(),
                 QStringLiteral("Ann"));
        boxAnswerer boxes({"OK", "OK", "OK"});
        // The value is already there: the macro sets it, but says nothing.
        type(card, Status, "VIP");
        int batches = cardBatches(m_log);
        click(card, 4);
        QTRY_COMPARE(cardBatches(m_log), batches + 1);
        QVERIFY2(m_log.last().contains("1||;t1||;8||;1||:2||:"), qPrintable(m_log.last()));
        QTRY_VERIFY(!overlayShown(card));
        QCOMPARE(text(card, Status), QStringLiteral("VIP"));
        QVERIFY(boxes.seen.isEmpty());

        // Changed: the first run lacks the client's city, one batch fetches it, the second
        // run sets the status and tells it once.
        type(card, Status, "");
        batches = cardBatches(m_log);
        click(card, 4);
        QTRY_COMPARE(text(card, Status), QStringLiteral("VIP"));
        QCOMPARE(cardBatches(m_log), batches + 1);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().endsWith("|Vip: set"), qPrintable(boxes.seen.first()));
        type(card, Status, "");
        click(card, 4);
        QTRY_COMPARE(text(card, Status), QStringLiteral("VIP"));
        QTRY_VERIFY(!overlayShown(card));
        QTest::qWait(50);
        QCOMPARE(boxes.seen.size(), 1);

        click(card, 3);
        QCOMPARE(card->getFieldValue(Day, nullptr, false, true, false, false, false, false),
                 QString::number(QDate::currentDate().toJulianDay()));
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(closedCard(card));
    });
    QCOMPARE(dbValue("SELECT f2, f3 FROM t2 WHERE f0 == 1"),
             QStringLiteral("VIP|%1").arg(QDate::currentDate().toJulianDay()));
}

void tst_CardMacroWork::openingMacros_data()
{
    QTest::addColumn<int>("recId");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("runsAfterEdit");
    QTest::newRow("add") << -1 << false << QStringList{"added", "", ""} << "x";
    QTest::newRow("edit") << 1 << false << QStringList{"", "opened", "x"} << "xx";
    QTest::newRow("copy") << 1 << true << QStringList{"", "", ""} << "x";
}

void tst_CardMacroWork::openingMacros()
{
    QFETCH(int, recId);
    QFETCH(bool, copy);
    QFETCH(QStringList, opened);
    QFETCH(QString, runsAfterEdit);
    withOrderCard(recId, copy, [&](formModal *card) {
        QCOMPARE(QStringList({text(card, Added), text(card, Opened), text(card, Runs)}), opened);
        // The watched field's macro runs right after the edit.
        type(card, Text, "q");
        QCOMPARE(text(card, Runs), runsAfterEdit);
        QVERIFY(!overlayShown(card));
    });
}

void tst_CardMacroWork::urlEncoding()
{
    withOrderCard(-1, false, [&](formModal *card) {
        type(card, Text, QString::fromUtf8("a b/ц"));
        QCOMPARE(text(card, Utf), QStringLiteral("a%20b%2F%D1%86"));
        QCOMPARE(text(card, Cp1251), QStringLiteral("a%20b%2F%F6"));
        QCOMPARE(text(card, Unknown), QString());
        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(closedCard(card));
    });
    QCOMPARE(dbValue("SELECT f5, f6, f7 FROM t2 WHERE f0 == 3"),
             QStringLiteral("a%20b%2F%D1%86|a%20b%2F%F6|"));
}

void tst_CardMacroWork::previousRecord()
{
    withOrderCard(-1, false, [&](formModal *card) {
        // No order without a client: nothing is written over what the user typed.
        type(card, Prev, "typed");
        click(card, 13);
        QTRY_COMPARE(macroQueries(m_log).size(), 1);
        QCOMPARE(macroQueries(m_log).first(),
                 QStringLiteral("{\"depFid\":1,\"depFidVal\":\"-1\",\"oid\":2,\"recId\":-1,"
                                "\"resultFid\":12,\"sourceFid\":11,\"tname\":\"t2\",\"type\":6}"));
        QTRY_VERIFY(!overlayShown(card));
        QCOMPARE(text(card, Prev), QStringLiteral("typed"));

        // With a client chosen, the value of that client's last order.
        pickRecord(card, Client, "Ann");
        click(card, 13);
        QTRY_COMPARE(text(card, Prev), QStringLiteral("from-ann"));
        QVERIFY(macroQueries(m_log).last().contains("\"depFidVal\":\"2\""));

        // An engine error is told; the field keeps its value.
        boxAnswerer boxes({"OK"});
        click(card, 14);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().endsWith('|' + Err::WrongRequest()),
                 qPrintable(boxes.seen.first()));
        QCOMPARE(text(card, Prev), QStringLiteral("from-ann"));
        QTRY_VERIFY(!overlayShown(card));
    });
}

namespace {
// Fields of "Entries", the object of the designed macros.
enum EntryField { EntryClient = 1, Amount, Previous, Back, Plain, Encoded, Watched, Marks };

// Clients and their entries; one set-value macro, run only by another one.
void makeEntriesProject()
{
    const auto text = [](int id, const QString &name) {
        return field(id, Enums::FT_String, name, {{"tab", 1}, {"d", 1}});
    };
    const QJsonArray fields{
        field(EntryClient, Enums::FT_Object, "Client", {{"tab", 1}, {"d", 1}, {"oid", Clients}}),
        text(Amount, "Amount"),
        text(Previous, "Previous"),
        text(Back, "Back"),
        text(Plain, "Plain"),
        text(Encoded, "Encoded"),
        text(Watched, "Watched"),
        text(Marks, "Marks")};
    QJsonObject json = structure(QJsonArray{object(Clients, "Clients", QJsonArray{text(1, "Name")}),
                                            object(Orders, "Entries", fields)},
                                 QJsonArray());
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", QStringLiteral("%1,%2").arg(Clients).arg(Orders));
    json.insert("OO", objects);
    const QJsonArray macros{
        macro(1, 1, "Mark", 3, Orders, "", {{"sfid", Marks}, {"val", "[Marks]x"}})};
    json.insert("MM", QJsonObject{{"nid", 2}, {"seq", "1"}, {"ML", macros}});
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "INSERT INTO t1 (f1) VALUES ('Ann'), ('Bob')",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f2 TEXT, "
                              "f3 TEXT, f4 TEXT, f5 TEXT, f6 TEXT, f7 TEXT, f8 TEXT)",
                              "INSERT INTO t2 (f1, f2) VALUES (1, '10'), (2, '20'), (1, '30')"}));
}

// The designer page on its operations tab, shown through the main window's menu.
sdiObjects *showOperations(MainWindow *window)
{
    window->findChild<QAction *>(QStringLiteral("action_Structure"))->trigger();
    auto *page = window->findChild<sdiObjects *>();
    if (!page || !page->isVisible())
        return nullptr;
    auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    return tabs->currentIndex() == 1 ? page : nullptr;
}

void chooseText(QDialog *dialog, const char *box, const QString &text)
{
    auto *combo = dialog->findChild<QComboBox *>(QLatin1String(box));
    QVERIFY2(combo && combo->findText(text) >= 0, box);
    combo->setCurrentIndex(combo->findText(text));
}

// A new operation of the general page's row, named and owned by Entries, then filled by fill.
void designMacro(sdiObjects *page, int row, const QString &editor, const QString &name,
                 const std::function<void(QDialog *)> &fill)
{
    bool saved = false;
    whenModal("modalNewMacro", [&](QDialog *chooser) {
        auto *kinds = chooser->findChild<QListWidget *>("listToolboxCommon");
        kinds->scrollToItem(kinds->item(row));
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                          kinds->visualItemRect(kinds->item(row)).center());
        QTest::mouseClick(chooser->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
    });
    whenModal(editor, [&](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>("editName"), name);
        chooseText(dialog, "boxObjForm", "Entries");
        fill(dialog);
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        saved = !dialog->isVisible();
    });
    QTest::mouseClick(page->btnMacroCreate, Qt::LeftButton);
    QTRY_VERIFY(saved);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void clickMacroRow(sdiObjects *page, int row)
{
    auto *list = page->findChild<QListWidget *>("listMacros");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}
} // namespace

void tst_CardMacroWork::designedMacros()
{
    closeWindow();
    QDir(root()).removeRecursively();
    makeEntriesProject();
    openWindow(false);
    m_useful->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    sdiObjects *page = showOperations(m_window.get());
    QVERIFY(page);
    designMacro(page, 3, "modalMacroPrevRecData", "Last", [](QDialog *dialog) {
        chooseText(dialog, "boxExecution", "automatic when creating a record");
        chooseText(dialog, "boxField", "Amount");
        chooseText(dialog, "boxFieldResult", "Back");
    });
    designMacro(page, 3, "modalMacroPrevRecData", "Same client", [](QDialog *dialog) {
        chooseText(dialog, "boxExecution", "automatic when creating a record");
        chooseText(dialog, "boxField", "Amount");
        chooseText(dialog, "boxFieldDepends", "Client");
        chooseText(dialog, "boxFieldResult", "Previous");
    });
    designMacro(page, 1, "modalMacroRunMacro", "Follow", [](QDialog *dialog) {
        chooseText(dialog, "boxField", "Client");
        chooseText(dialog, "boxMacro", "Same client");
    });
    designMacro(page, 3, "modalMacroPrevRecData", "Before", [](QDialog *dialog) {
        chooseText(dialog, "boxField", "Amount");
        chooseText(dialog, "boxFieldResult", "Back");
    });
    designMacro(page, 4, "modalMacroUrlEncoding", "Encode", [](QDialog *dialog) {
        chooseText(dialog, "boxExecution", "automatic when field editing");
        chooseText(dialog, "boxFieldSource", "Plain");
        chooseText(dialog, "boxEncoding", "UTF-8");
        chooseText(dialog, "boxFieldResult", "Encoded");
    });
    designMacro(page, 1, "modalMacroRunMacro", "Again", [](QDialog *dialog) {
        chooseText(dialog, "boxField", "Watched");
        chooseText(dialog, "boxMacro", "Mark");
    });

    // A new entry: the last entry's amount, and nothing while no entry has its client.
    workWindow *entries = objectWindow(Orders);
    QVERIFY(entries);
    withCard(
        [&](formModal *card) {
            QTRY_COMPARE(text(card, Back), QStringLiteral("30"));
            QTRY_VERIFY(!overlayShown(card));
            QCOMPARE(text(card, Previous), QString());
            QVERIFY(macroQueries(m_log).join('\n').contains("\"depFidVal\":\"-1\""));
            // Choosing the client runs the dependent lookup through Follow.
            pickRecord(card, EntryClient, "Bob");
            QTRY_COMPARE(text(card, Previous), QStringLiteral("20"));
            pickRecord(card, EntryClient, "Ann");
            QTRY_COMPARE(text(card, Previous), QStringLiteral("30"));
            type(card, Plain, QString::fromUtf8("a b&\xc3\xbc"));
            QCOMPARE(text(card, Encoded), QStringLiteral("a%20b%26%C3%BC"));
            type(card, Watched, "w");
            QTRY_COMPARE(text(card, Marks), QStringLiteral("x"));
            type(card, Amount, "40");
            QTRY_VERIFY(!overlayShown(card));
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { clickListButton(entries, "btn_Create"); });
    QCOMPARE(dbValue("SELECT f1, f2, f3, f4, f6, f8 FROM t2 WHERE f0 == 4"),
             QStringLiteral("1|40|30|30|a%20b%26%C3%BC|x"));

    // A stored entry: its button reads the entry with the next lower id.
    withCard(
        [&](formModal *card) {
            QTRY_VERIFY(!overlayShown(card));
            // Opening ran Follow, which found the entry before this one too.
            QCOMPARE(text(card, Previous), QStringLiteral("20"));
            click(card, 5);
            QTRY_COMPARE(text(card, Back), QStringLiteral("20"));
            QTRY_VERIFY(!overlayShown(card));
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
            QTRY_VERIFY(closedCard(card));
        },
        [&] { doubleClickRecord(entries, 3); });
    QCOMPARE(dbValue("SELECT f3, f4 FROM t2 WHERE f0 == 3"), QStringLiteral("20|20"));

    // Mark made inactive, then deleted: editing the watched field runs nothing.
    const auto marksAfterEdit = [&] {
        QString marks;
        withCard(
            [&](formModal *card) {
                QTRY_VERIFY(!overlayShown(card));
                const QString opened = text(card, Marks);
                type(card, Watched, "z");
                QTest::qWait(50);
                marks = opened + '/' + text(card, Marks);
            },
            [&] { doubleClickRecord(entries, 2); });
        return marks;
    };
    QCOMPARE(marksAfterEdit(), QStringLiteral("x/xx"));
    QVERIFY(showOperations(m_window.get()) == page);
    clickMacroRow(page, 0);
    bool edited = false;
    whenModal("modalMacroSetValue", [&](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>("radio_ActiveNo"), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        edited = true;
    });
    QTest::mouseClick(page->btnMacroEdit, Qt::LeftButton);
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!page->FindOperation(1)->active);
    entries = objectWindow(Orders);
    QCOMPARE(marksAfterEdit(), QStringLiteral("/"));

    QVERIFY(showOperations(m_window.get()) == page);
    clickMacroRow(page, 0);
    {
        boxAnswerer boxes({"Yes"});
        auto *list = page->findChild<QListWidget *>("listMacros");
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QContextMenuEvent menuClick(QContextMenuEvent::Mouse, at,
                                    list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menuClick);
        auto *menu = page->findChild<QMenu *>("menuMacros");
        QTRY_VERIFY(menu->isVisible());
        QAction *remove = menu->actions().first();
        menu->close();
        remove->trigger();
        QTRY_VERIFY(!page->FindOperation(1));
    }
    entries = objectWindow(Orders);
    QCOMPARE(marksAfterEdit(), QStringLiteral("/"));
}

void tst_CardMacroWork::declension_data()
{
    QTest::addColumn<int>("macroId");
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("declined");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("russian genitive, always told")
        << 15 << 0 << "ru-gen" << QStringList{"|Query successful.\nRemaining requests: 987"};
    QTest::newRow("ukrainian accusative") << 16 << 1 << "ua-acc" << QStringList();
    QTest::newRow("kazakh dative") << 17 << 2 << "kz-dat" << QStringList();
}

void tst_CardMacroWork::declension()
{
    QFETCH(int, macroId);
    QFETCH(int, path);
    QFETCH(QString, declined);
    QFETCH(QStringList, boxes);
    withOrderCard(-1, false, [&](formModal *card) {
        boxAnswerer answerer({"OK"});
        type(card, Status, "Ivan Petrov");
        click(card, macroId);
        QTRY_COMPARE(text(card, Declined), declined);
        QTRY_VERIFY(!overlayShown(card));
        QTest::qWait(50);
        QStringList seen;
        for (const QString &box : qAsConst(answerer.seen))
            seen << box.mid(box.indexOf('|'));
        QCOMPARE(seen, boxes);
        QCOMPARE(m_server.requests.size(), 2);
        QCOMPARE(m_server.requests.first().target,
                 DeclensionPath[path] + "?s=Ivan%20Petrov&format=json&token=tok");
    });
}

void tst_CardMacroWork::declensionFailures()
{
    m_server.SetAnswer(DeclensionPath[0], {200, "{\"code\":5,\"message\":\"No token\"}"});
    withOrderCard(-1, false, [&](formModal *card) {
        boxAnswerer boxes({"OK", "OK"});
        click(card, 15);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().endsWith("|There is no data to perform the operation"),
                 qPrintable(boxes.seen.first()));
        QVERIFY(m_server.requests.isEmpty());

        type(card, Status, "Ivan");
        click(card, 15);
        QTRY_COMPARE(boxes.seen.size(), 2);
        QVERIFY2(boxes.seen.last().endsWith(
                     "|The query returned an error: No token\nRemaining requests: 987"),
                 qPrintable(boxes.seen.last()));
        QTRY_VERIFY(!overlayShown(card));
        QCOMPARE(text(card, Declined), QString());
    });
}

void tst_CardMacroWork::companyLookup()
{
    m_server.SetAnswer(
        CompanyPath,
        {200, "{\"suggestions\":[{\"value\":\"SN\",\"data\":{\"name\":{\"full_with_opf\":\"FN\","
              "\"short\":\"SH\"},\"opf\":{\"short\":\"LF\"},\"kpp\":\"KPP\",\"ogrn\":\"OGRN\","
              "\"address\":{\"value\":\"AD\",\"data\":{\"postal_code\":\"PC\"}},\"management\":"
              "{\"name\":\"PER\",\"post\":\"POS\"}}}]}"});
    withOrderCard(1, false, [&](formModal *card) {
        boxAnswerer boxes({"OK", "OK"});
        click(card, 18);
        QTRY_COMPARE(text(card, FirstResult + 9), QStringLiteral("POS"));
        QTRY_VERIFY(!overlayShown(card));
        QCOMPARE(m_server.requests.size(), 1);
        QCOMPARE(m_server.requests.first().headers.value("authorization"), QByteArray("Token key"));
        QVERIFY(!m_server.requests.first().body.contains("secret"));
        QTest::qWait(50);
        QVERIFY(boxes.seen.isEmpty());

        click(card, 19);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().endsWith("|Operation \"NoKey\": API key not set"),
                 qPrintable(boxes.seen.first()));
        QCOMPARE(m_server.requests.size(), 1);

        QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Save"), Qt::LeftButton);
        QTRY_VERIFY(closedCard(card));
    });
    QStringList columns;
    for (int i = 0; i < 10; ++i)
        columns << QStringLiteral("f%1").arg(FirstResult + i);
    QCOMPARE(dbValue("SELECT " + columns.join(", ") + " FROM t2 WHERE f0 == 1"),
             QStringLiteral("SN|FN|SH|LF|KPP|OGRN|AD|PC|PER|POS"));

    m_server.SetAnswer(CompanyPath, {200, "{\"suggestions\":[]}"});
    withOrderCard(1, false, [&](formModal *card) {
        boxAnswerer boxes({"OK"});
        click(card, 18);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first(), QStringLiteral("Error|Запрос успешно обработан"));
        QTRY_VERIFY(!overlayShown(card));
    });
}

void tst_CardMacroWork::runAnotherLoop()
{
    withOrderCard(-1, false, [&](formModal *card) {
        // A runs B, B would run A again: the chain ends there.
        click(card, 20);
        QTRY_VERIFY(!overlayShown(card));
        QVERIFY(card->findChild<QToolButton *>("ctrl_Save")->isEnabled());
        click(card, 2);
        QCOMPARE(text(card, Second), QStringLiteral("a"));
    });
}

void tst_CardMacroWork::webCallHoldsTheQueue()
{
    m_server.SetAnswer(CompanyPath, {200, "{\"suggestions\":[{\"value\":\"SN\"}]}"});
    m_window->openSdiForm(OrderList, -1, QString(), false);
    auto *view = qobject_cast<viewFormLink *>(m_window->formWindows.value(OrderList));
    QVERIFY(view);
    withCard(
        [&](formModal *card) {
            // The lookup's answer is out: the encoding waits for it.
            type(card, Tax, "7");
            QCOMPARE(text(card, Cp1251), QString());
            QVERIFY(overlayShown(card));
            QTRY_COMPARE(text(card, Cp1251), QStringLiteral("7"));
            QCOMPARE(text(card, FirstResult), QStringLiteral("SN"));
            QTRY_VERIFY(!overlayShown(card));
        },
        [&] {
            emit view->OpenModal(OrderList, Orders, -1, AllTabs, 1, false, -1, -1, false,
                                 QHash<int, QString>());
        });
}

void tst_CardMacroWork::companyServiceUnreachable()
{
    // Nothing listens there: the failure has no HTTP status, and is told all the same.
    m_window->GetSettings()->dadataAddress = QStringLiteral("https://127.0.0.1:1");
    withOrderCard(1, false, [&](formModal *card) {
        boxAnswerer boxes({"OK"});
        click(card, 18);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().startsWith("Error|1 ("), qPrintable(boxes.seen.first()));
        QTRY_VERIFY(!overlayShown(card));
    });
}

QTEST_MAIN(tst_CardMacroWork)
#include "tst_cardmacrowork.moc"
