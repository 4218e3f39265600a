// Creating, changing, moving and deleting objects and forms from the designer page of the
// real main window over a project folder: what the user sees, what the structure file and
// the database hold afterwards.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "structure/designernavigation.h"
#include "structure/structurefile.h"
#include "designerwindow.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "storage/db.h"
#include "windowtesthome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using projectChecks::create;
using projectChecks::lastAdminLine;
using projectChecks::unwritableFile;

namespace {
const QString Project = QStringLiteral("Shop");

struct newField
{
    QString type;
    QString name;
};

// Fills the object editor and saves: each field is added from the toolbox and renamed on its
// property page.
void fillObject(QDialog *dialog, const QString &name, const QList<newField> &fields)
{
    QTest::keyClicks(find<QLineEdit>(dialog, "editName"), name);
    auto *tools = find<QListWidget>(dialog, "listToolbox");
    for (const newField &field : fields) {
        for (int i = 0; i < tools->count(); ++i) {
            if (tools->item(i)->toolTip() == field.type)
                tools->setCurrentRow(i);
        }
        emit tools->itemDoubleClicked(tools->currentItem());
        // The name edit of whichever property page the field has.
        auto *fieldName =
            dialog->findChildren<QLineEdit *>(QRegularExpression("^edit(?!Name$).*Name$")).value(0);
        fieldName->clear();
        QTest::keyClicks(fieldName, field.name);
    }
    find<QToolButton>(dialog, "ctrl_Save")->click();
}

QJsonObject storedStructure()
{
    return projectChecks::storedStructure(Project);
}
} // namespace

class tst_DesignerCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chooserOffersWhatTheProjectAllows();
    void createObject();
    void createdObjectStaysWhenTheSaveFails();
    void newObjectLeavesAFormerTableAlone();
    void editRemovesFields_data();
    void editRemovesFields();
    void prefixRenamesTheFolder_data();
    void prefixRenamesTheFolder();
    void deleteObject_data();
    void deleteObject();
    void deleteForm();
    void moveUnderAFilter();
    void linkObjectLosesColumnsOfItsOwnTable();
    void projectFoldersAreNoElementFolders();

private:
    std::unique_ptr<MainWindow> openShop();
    // Clients (1, with an element folder), Orders (2), Goods (3) and the list form
    // Orders list (10) over Orders, in the order Orders, Goods, Orders list, Clients.
    std::unique_ptr<MainWindow> openFilledShop();

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerCommands::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_DesignerCommands::init()
{
    windowTestHome::clear();
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("logUser"), 1);
    QVERIFY(execute(Project, {"CREATE TABLE x (a)", "DROP TABLE x"}));
}

void tst_DesignerCommands::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerCommands::openShop()
{
    return openProjectWindow(Project);
}

std::unique_ptr<MainWindow> tst_DesignerCommands::openFilledShop()
{
    if (!execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)",
                           "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY)"}))
        return nullptr;
    QJsonObject json =
        structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "Name")}),
                             object(2, "Orders", {}), object(3, "Goods", {})},
                  QJsonArray{QJsonObject{{"t", 1}, {"id", 10}, {"n", "Orders list"}, {"oid", 2}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "2,3,10,1");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    QDir(folder(Project)).mkpath("Clients");
    QFile templ(folder(Project) + "/Clients/letter.odt");
    if (!templ.open(QIODevice::WriteOnly))
        return nullptr;
    templ.close();
    return openShop();
}

void tst_DesignerCommands::chooserOffersWhatTheProjectAllows()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);

    QStringList texts;
    QList<bool> enabled;
    whenModal("modalNewObjForm", [&](QDialog *chooser) {
        auto *list = find<QListWidget>(chooser, "listKinds");
        texts = itemTexts(list);
        for (int i = 0; i < list->count(); ++i)
            enabled << bool(list->item(i)->flags() & Qt::ItemIsEnabled);
        // A disabled entry cannot be chosen.
        list->setCurrentRow(1);
        find<QToolButton>(chooser, "ctrl_Create")->click();
        QVERIFY(chooser->isVisible());
        find<QToolButton>(chooser, "ctrl_Cancel")->click();
    });
    page->btnOFCreate->click();
    QTRY_VERIFY(!texts.isEmpty());
    QTRY_VERIFY(!page->dialogOpen);
    QCOMPARE(texts, (QStringList{"Object", "Form of link", "Form of table", "Form of results",
                                 "Form of balance", "HTML form", "SMS-mailing form",
                                 "Email notify form"}));
    QCOMPARE(enabled, (QList<bool>{true, false, false, false, false, false, false, false}));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // With an object every entry is open.
    create(page, 0, "modalObjList", [](QDialog *d) { fillObject(d, "Clients", {}); });
    enabled.clear();
    whenModal("modalNewObjForm", [&](QDialog *chooser) {
        auto *list = find<QListWidget>(chooser, "listKinds");
        for (int i = 0; i < list->count(); ++i)
            enabled << bool(list->item(i)->flags() & Qt::ItemIsEnabled);
        chooser->reject();
    });
    page->btnOFCreate->click();
    QTRY_COMPARE(enabled, QVector<bool>(8, true).toList());
}

void tst_DesignerCommands::createObject()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;

    create(page, 0, "modalObjList", [](QDialog *d) {
        fillObject(d, "Clients", {{"String", "Name"}, {"Number", "Sum"}});
    });

    auto *list = find<QListWidget>(page, "listObjForm");
    QCOMPARE(itemTexts(list).last(), QStringLiteral("Clients"));
    QVERIFY(list->item(list->count() - 1)->isSelected());
    QCOMPARE(page->selectedOFId, id);
    QCOMPARE(page->nextOFId, id + 1);
    // The object pane shows the new object with its first field selected.
    QCOMPARE(page->selectedFieldName, QStringLiteral("Name"));

    const QJsonObject objects = storedStructure().value("OO").toObject();
    QVERIFY(objects.value("seq").toString().endsWith(QString::number(id)));
    QCOMPARE(objects.value("nid").toInt(), id + 1);
    bool stored = false;
    for (const QJsonValue &value : objects.value("OL").toArray())
        stored = stored || (value.toObject().value("id").toInt() == id &&
                            value.toObject().value("n").toString() == "Clients");
    QVERIFY(stored);
    QCOMPARE(tableColumns(Project, QStringLiteral("t%1").arg(id)), (QStringList{"f0", "f1", "f2"}));
    QVERIFY(lastAdminLine().endsWith("Create object"));
}

void tst_DesignerCommands::createdObjectStaysWhenTheSaveFails()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    page->SetStructureFile(std::make_unique<unwritableFile>());
    const int id = page->nextOFId;

    boxAnswerer boxes({"OK"});
    create(page, 0, "modalObjList", [](QDialog *d) { fillObject(d, "Clients", {}); });
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().contains("Error save structure"));
    // The table and the object in memory stay; the next save writes it.
    QCOMPARE(itemTexts(find<QListWidget>(page, "listObjForm")).last(), QStringLiteral("Clients"));
    QVERIFY(window->FindObj(id));
    QCOMPARE(tableColumns(Project, QStringLiteral("t%1").arg(id)), QStringList{"f0"});
    QVERIFY(lastAdminLine().endsWith("Create object"));
}

void tst_DesignerCommands::newObjectLeavesAFormerTableAlone()
{
    // A creation whose structure was never written left t1 with a record, and "nid" 1.
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 INTEGER)",
                              "INSERT INTO t1 (f0, f1) VALUES (7, 42)"}));
    QJsonObject json = structure(QJsonArray{});
    json.insert("OO", QJsonObject{{"nid", 1}, {"seq", ""}, {"OL", QJsonArray{}}});
    QVERIFY(writeStructure(Project, json));
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    QCOMPARE(page->nextOFId, 1);

    boxAnswerer boxes({});
    create(page, 0, "modalObjList", [](QDialog *d) {
        fillObject(d, "Clients", {{"String", "Name"}, {"Number", "Sum"}});
    });
    QVERIFY(boxes.seen.isEmpty());
    const omObject *clients = page->FindObjByName("Clients", true);
    QVERIFY(clients);
    QCOMPARE(clients->id, 2);
    QCOMPARE(page->nextOFId, 3);
    QCOMPARE(page->selectedOFId, 2);
    QCOMPARE(tableColumns(Project, "t2"), (QStringList{"f0", "f1", "f2"}));
    // The former table keeps its columns and its record.
    QCOMPARE(tableColumns(Project, "t1"), (QStringList{"f0", "f1"}));
    QSqlQuery query(*window->GetDB(false));
    QVERIFY(query.exec("SELECT f0, f1 FROM t1"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 7);
    QCOMPARE(query.value(1).toInt(), 42);
    QVERIFY(!query.next());
    const QJsonObject objects = storedStructure().value("OO").toObject();
    QCOMPARE(objects.value("seq").toString(), QStringLiteral("2"));
    QCOMPARE(objects.value("nid").toInt(), 3);
    QCOMPARE(objects.value("OL").toArray().last().toObject().value("id").toInt(), 2);
}

void tst_DesignerCommands::editRemovesFields_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<QStringList>("columns");
    const QStringList all{"f0", "f1", "f2", "f3"};
    QTest::newRow("declined") << QStringList{"No"} << false << all;
    QTest::newRow("file not written") << QStringList{"Yes", "OK"} << true << all;
    QTest::newRow("removed") << QStringList{"Yes"} << false << QStringList{"f0", "f1"};
}

void tst_DesignerCommands::editRemovesFields()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, unwritable);
    QFETCH(QStringList, columns);
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                              "f3 REAL)"}));
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(
                     1, "Clients",
                     QJsonArray{field(1, 1, "Name"), field(2, 1, "Phone"), field(3, 2, "Sum")})})));
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    if (unwritable)
        page->SetStructureFile(std::make_unique<unwritableFile>());
    find<QListWidget>(page, "listObjForm")->setCurrentRow(0);
    QCOMPARE(page->selectedOFId, 1);
    const QString before = DB::GetStructText(folder(Project));

    boxAnswerer boxes(answers);
    bool edited = false;
    bool openAfterSave = false;
    whenModal("modalObjList", [&](QDialog *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        for (int row : {2, 1}) {
            fields->clearSelection();
            fields->item(row)->setSelected(true);
            find<QMenu>(dialog, "fieldMenu")->actions().first()->trigger();
        }
        find<QToolButton>(dialog, "ctrl_Save")->click();
        // Not taken, the object stays in its editor.
        openAfterSave = dialog->isVisible();
        if (openAfterSave)
            find<QToolButton>(dialog, "ctrl_Cancel")->click();
        edited = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!page->dialogOpen);
    QTRY_COMPARE(boxes.seen.size(), answers.size());
    QCOMPARE(boxes.seen.first(),
             QStringLiteral("Field deletion|Fields <b>Phone, Sum</b> will be deleted. Continue?"));
    if (unwritable)
        QVERIFY(boxes.seen.last().endsWith("Error save structure"));
    QCOMPARE(tableColumns(Project, "t1"), columns);
    const bool removed = columns.size() == 2;
    QCOMPARE(openAfterSave, !removed);
    QCOMPARE(window->FindObj(1)->fields.size(), removed ? 1 : 3);
    if (!removed)
        QCOMPARE(DB::GetStructText(folder(Project)), before);
    else
        QVERIFY(lastAdminLine().endsWith("Edit object"));
}

void tst_DesignerCommands::prefixRenamesTheFolder_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::newRow("renamed") << false;
    QTest::newRow("name taken by a file") << true;
}

void tst_DesignerCommands::prefixRenamesTheFolder()
{
    QFETCH(bool, blocked);
    auto window = openFilledShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    if (blocked) {
        QFile file(folder(Project) + "/xClients");
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    find<QListWidget>(page, "listObjForm")->setCurrentRow(3);
    QCOMPARE(page->selectedOFId, 1);
    const QString before = DB::GetStructText(folder(Project));

    boxAnswerer boxes({"OK"});
    bool edited = false;
    bool openAfterSave = false;
    whenModal("modalObjList", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editPrefix"), "x");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        // A refused rename keeps the editor open with the new prefix.
        openAfterSave = dialog->isVisible();
        if (openAfterSave)
            find<QToolButton>(dialog, "ctrl_Cancel")->click();
        edited = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(edited);
    QTRY_VERIFY(!page->dialogOpen);
    QCOMPARE(openAfterSave, blocked);
    if (blocked) {
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen.first().endsWith(
            "Cannot rename object. Maybe some of its templates are opened."));
        QCOMPARE(DB::GetStructText(folder(Project)), before);
        QCOMPARE(window->FindObj(1)->PrefixedName(), QStringLiteral("Clients"));
        QVERIFY(QFileInfo::exists(folder(Project) + "/Clients/letter.odt"));
        return;
    }
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(QFileInfo::exists(folder(Project) + "/xClients/letter.odt"));
    QVERIFY(!QFileInfo::exists(folder(Project) + "/Clients"));
    QCOMPARE(itemTexts(find<QListWidget>(page, "listObjForm")).last(), QStringLiteral("xClients"));
    QString prefix;
    for (const QJsonValue &value : storedStructure().value("OO").toObject().value("OL").toArray())
        if (value.toObject().value("id").toInt() == 1)
            prefix = value.toObject().value("pr").toString();
    QCOMPARE(prefix, QStringLiteral("x"));
}

void tst_DesignerCommands::deleteObject_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("trash");
    const QString ask = "Object deletion|Delete object <b>%1</b>?";
    QTest::newRow("declined") << 3 << QStringList{"No"} << false << QStringList{ask.arg("Clients")}
                              << false << true;
    QTest::newRow("used in a form")
        << 0 << QStringList{"Yes", "OK"} << false
        << QStringList{ask.arg("Orders"),
                       "|Cannot be removed: the object <b>Orders</b> is used in forms "
                       "(Orders list)."}
        << false << true;
    QTest::newRow("file not written")
        << 3 << QStringList{"Yes", "OK"} << true
        << QStringList{ask.arg("Clients"), "|Error save structure"} << false << true;
    QTest::newRow("deleted") << 3 << QStringList{"Yes"} << false << QStringList{ask.arg("Clients")}
                             << true << true;
    // Without a usable trash the folder stays, and the user is told where.
    QTest::newRow("deleted, the trash unusable")
        << 3 << QStringList{"Yes", "OK"} << false
        << QStringList{ask.arg("Clients"), "|The folder of <b>Clients</b> could not be moved to "
                                           "the trash. It stays in " +
                                               folder(Project) + "/Clients"}
        << true << false;
}

void tst_DesignerCommands::deleteObject()
{
    QFETCH(int, row);
    QFETCH(QStringList, answers);
    QFETCH(bool, unwritable);
    QFETCH(QStringList, seen);
    QFETCH(bool, deleted);
    QFETCH(bool, trash);
    QDir(m_home.filePath("data")).removeRecursively();
    if (trash)
        QDir().mkpath(m_home.filePath("data/Trash/info"));
    QDir().mkpath(m_home.filePath("data/Trash/files"));
    auto window = openFilledShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    if (unwritable)
        page->SetStructureFile(std::make_unique<unwritableFile>());
    auto *list = find<QListWidget>(page, "listObjForm");
    list->setCurrentRow(row);
    const int id = page->selectedOFId;
    const QString table = QStringLiteral("t%1").arg(id);
    const QString before = DB::GetStructText(folder(Project));

    boxAnswerer boxes(answers);
    page->actDeleteOF->trigger();
    QTRY_COMPARE(boxes.seen.size(), seen.size());
    for (int i = 0; i < seen.size(); ++i)
        QVERIFY2(boxes.seen.at(i).endsWith(seen.at(i)), qPrintable(boxes.seen.at(i)));

    const QString name = row == 3 ? "Clients" : "Orders";
    QCOMPARE(window->FindObj(id) == nullptr, deleted);
    QCOMPARE(itemTexts(list).contains(name), !deleted);
    QCOMPARE(tableColumns(Project, table).isEmpty(), deleted);
    QCOMPARE(QFileInfo::exists(folder(Project) + "/Clients/letter.odt"), !deleted || !trash);
    if (!deleted) {
        QCOMPARE(DB::GetStructText(folder(Project)), before);
        QCOMPARE(page->ofOrder, (QList<int>{2, 3, 10, 1}));
        return;
    }
    QCOMPARE(page->ofOrder, (QList<int>{2, 3, 10}));
    const QJsonObject objects = storedStructure().value("OO").toObject();
    QCOMPARE(objects.value("seq").toString(), QStringLiteral("2,3,10"));
    QCOMPARE(QFileInfo::exists(m_home.filePath("data") + "/Trash/files/Clients/letter.odt"), trash);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Orders list"));
    QCOMPARE(page->selectedOFId, 10);
    QVERIFY(lastAdminLine().endsWith("Delete object"));
}

void tst_DesignerCommands::deleteForm()
{
    auto window = openFilledShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    list->setCurrentRow(2);
    QCOMPARE(page->selectedOFId, 10);

    boxAnswerer boxes({"Yes"});
    page->actDeleteOF->trigger();
    QTRY_COMPARE(boxes.seen, QStringList{"Form deletion|Delete form <b>Orders list</b>?"});
    QCOMPARE(window->FindForm(10), nullptr);
    QCOMPARE(itemTexts(list), (QStringList{"Orders", "Goods", "Clients"}));
    QCOMPARE(storedStructure().value("OO").toObject().value("seq").toString(),
             QStringLiteral("2,3,1"));
    QVERIFY(lastAdminLine().endsWith("Delete form"));
}

void tst_DesignerCommands::moveUnderAFilter()
{
    auto window = openFilledShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    QTest::keyClicks(find<QLineEdit>(page, "editStructureFilterName"), "Orders");
    QCOMPARE(itemTexts(list), (QStringList{"Orders", "Orders list"}));

    // Orders list dropped on the upper half of Orders (a real drag needs the platform's drag
    // loop, so the drop's target row goes in directly): it goes before Orders, and the hidden
    // Goods keeps its place after Orders.
    list->setCurrentRow(1);
    const QRect target = list->visualItemRect(list->item(0));
    const int row =
        designerNavigation::DropTarget(0, target.top(), target.bottom(), target.top() + 1, 1);
    QCOMPARE(row, 0);
    page->moveObjForm(row);

    QCOMPARE(itemTexts(list), (QStringList{"Orders list", "Orders"}));
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Orders list"));
    QCOMPARE(page->ofOrder, (QList<int>{10, 2, 3, 1}));
    QCOMPARE(storedStructure().value("OO").toObject().value("seq").toString(),
             QStringLiteral("10,2,3,1"));
}

void tst_DesignerCommands::linkObjectLosesColumnsOfItsOwnTable()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)",
                              "CREATE TABLE t1_2 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 INTEGER "
                              "NOT NULL, f2 INTEGER NOT NULL, f3 TEXT)",
                              "INSERT INTO t1_2 (f1, f2, f3) VALUES (1, 1, 'x')",
                              // The table of the link object's own id is not its table.
                              "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f3 TEXT)"}));
    QJsonObject link = object(5, "Clients-Goods",
                              QJsonArray{field(1, 10, "Clients", {{"oid", 1}, {"in_link", true}}),
                                         field(2, 10, "Goods", {{"oid", 2}, {"in_link", true}}),
                                         field(3, 1, "Note")});
    link.insert("t", 2);
    link.insert("pr", "~");
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(1, "Clients", {}), object(2, "Goods", {}), link})));
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    list->setCurrentRow(itemTexts(list).indexOf("~Clients-Goods"));
    QCOMPARE(page->selectedOFId, 5);

    boxAnswerer boxes({"Yes"});
    bool edited = false;
    whenModal("modalObjList", [&](QDialog *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        fields->clearSelection();
        fields->item(2)->setSelected(true);
        find<QMenu>(dialog, "fieldMenu")->actions().first()->trigger();
        find<QToolButton>(dialog, "ctrl_Save")->click();
        edited = true;
    });
    page->btnOFEdit->click();
    QTRY_VERIFY(edited);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(tableColumns(Project, "t1_2"), (QStringList{"f0", "f1", "f2"}));
    QCOMPARE(tableColumns(Project, "t5"), (QStringList{"f0", "f3"}));
    QCOMPARE(window->FindObj(5)->fields.size(), 2);
}

void tst_DesignerCommands::projectFoldersAreNoElementFolders()
{
    QDir(m_home.filePath("data")).removeRecursively();
    QDir().mkpath(m_home.filePath("data/Trash/info"));
    QDir().mkpath(m_home.filePath("data/Trash/files"));
    // Names that stored structures may hold: an object "_resource" and a list form "_files".
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY)"}));
    QJsonObject json =
        structure(QJsonArray{object(1, "_resource", QJsonArray{field(1, 1, "Name")}),
                             object(2, "Orders", {})},
                  QJsonArray{QJsonObject{{"t", 1}, {"id", 10}, {"n", "_files"}, {"oid", 2}}});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,10");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    const QString attached = folder(Project) + "/_files/2/7/contract.pdf";
    const QString picture = folder(Project) + "/_resource/logo.png";
    for (const QString &path : {attached, picture}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");

    // Renaming the object leaves the images where the File and Paint fields look for them.
    boxAnswerer boxes({"Yes"});
    projectChecks::edit(page, 1, "modalObjList", [](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editPrefix"), "x");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(window->FindObj(1)->PrefixedName(), QStringLiteral("x_resource"));
    QVERIFY(QFileInfo::exists(picture));
    QVERIFY(!QFileInfo::exists(folder(Project) + "/x_resource"));

    // Deleting the form sends no attached file to the trash.
    list->setCurrentRow(2);
    QCOMPARE(page->selectedOFId, 10);
    page->actDeleteOF->trigger();
    QTRY_COMPARE(boxes.seen, QStringList{"Form deletion|Delete form <b>_files</b>?"});
    QCOMPARE(window->FindForm(10), nullptr);
    QVERIFY(QFileInfo::exists(attached));
    QVERIFY(QDir(m_home.filePath("data/Trash/files")).isEmpty());

    // The editor takes neither name for a new element.
    bool refused = false;
    create(page, 0, "modalObjList", [&](QDialog *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        QTest::keyClicks(name, "_files");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        refused = dialog->isVisible() && name->styleSheet().contains("255, 170, 170");
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QVERIFY(refused);
    QCOMPARE(page->FindObjByName("_files", true), nullptr);
}

QTEST_MAIN(tst_DesignerCommands)
#include "tst_designercommands.moc"
