// The object editor over the real main window and a project folder: creating an object from
// the toolbox, the field list's drops and deletions, the checks of Save and what Cancel
// leaves behind.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/modalobjlist.h"
#include "designer/propfield.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "fieldpagesteps.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/workwindow.h"
#include "storage/db.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

using fieldPageSteps::addFromToolbox;

namespace {
const QString Project = QStringLiteral("Shop");

QJsonObject storedObject(int id)
{
    const QJsonObject json = QJsonDocument::fromJson(DB::GetStructText(folder(Project)).toUtf8())
                                 .object()
                                 .value("OO")
                                 .toObject();
    for (const QJsonValue &value : json.value("OL").toArray())
        if (value.toObject().value("id").toInt() == id)
            return value.toObject();
    return QJsonObject();
}

bool pink(const QWidget *edit)
{
    return edit->styleSheet().contains("255, 170, 170");
}

QListWidget *toolbox(QDialog *dialog)
{
    return find<QListWidget>(dialog, "listToolbox");
}

// Focus and window shortcuts need the dialog to be the active window.
void activate(QDialog *dialog)
{
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

QPoint half(QListWidget *list, int row, bool lower)
{
    const QRect rect = list->visualItemRect(list->item(row));
    return QPoint(rect.center().x(), lower ? rect.bottom() - 1 : rect.top() + 1);
}

QStringList comboTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
} // namespace

class tst_ModalObjList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createFromToolbox();
    void dropsAndMoves();
    void deletions();
    void deletionGuards();
    void saveRefusals();
    void keptNameWithTakenPrefix();
    void calculationTypesOnSave();
    void cancelKeepsEverything();
    void pairsKeepTheirChoice();
    void pagesFitTheDefaultSize_data();
    void pagesFitTheDefaultSize();
    void declinedDeletionKeepsTheEditor();
    void tableErrorKeepsTheEditor();
    void overlongValuesKept_data();
    void overlongValuesKept();
    void firstStartHint_data();
    void firstStartHint();

private:
    // Writes the project of openShop.
    static bool writeShop();
    // Clients (1: A, B, C number, D date; sorted by B; two initial records), Orders (2: Client
    // linking Clients and Phone showing Clients' D) and the list form Clients list (10)
    // showing C.
    std::unique_ptr<MainWindow> openShop();
    // Opens the editor on Clients and runs act on it.
    void editClients(sdiObjects *page, const std::function<void(modalObjList *)> &act);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_ModalObjList::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_ModalObjList::init()
{
    windowTestHome::clear();
    QVERIFY(execute(Project, {"CREATE TABLE x (a)", "DROP TABLE x"}));
}

void tst_ModalObjList::cleanup()
{
    windowTestHome::closeDatabase();
}

bool tst_ModalObjList::writeShop()
{
    if (!execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, f3 REAL, "
                           "f4 INTEGER)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER)"}))
        return false;
    QJsonObject clients =
        object(1, "Clients",
               QJsonArray{field(1, 1, "A"), field(2, 1, "B"), field(3, 2, "C"), field(4, 3, "D")});
    clients.insert("sf", 2);
    clients.insert("s", true);
    clients.insert("IR", QJsonArray{QJsonArray{QJsonObject{{"fid", 1}, {"val", "a1"}},
                                               QJsonObject{{"fid", 2}, {"val", "b1"}}},
                                    QJsonArray{QJsonObject{{"fid", 2}, {"val", "b2"}}}});
    const QJsonObject orders =
        object(2, "Orders",
               QJsonArray{field(1, 10, "Client", {{"oid", 1}}),
                          field(2, 26, "Phone", {{"olfid", 1}, {"fidlo", 4}})});
    const QJsonObject list{{"t", 1},
                           {"id", 10},
                           {"n", "Clients list"},
                           {"oid", 1},
                           {"FF", QJsonArray{QJsonObject{{"id", 3}, {"t", 2}}}}};
    if (!writeStructure(Project, structure(QJsonArray{clients, orders}, QJsonArray{list})))
        return false;
    return true;
}

std::unique_ptr<MainWindow> tst_ModalObjList::openShop()
{
    return writeShop() ? openProjectWindow(Project) : nullptr;
}

void tst_ModalObjList::editClients(sdiObjects *page, const std::function<void(modalObjList *)> &act)
{
    projectChecks::edit(page, 1, "modalObjList",
                        [&act](QDialog *dialog) { act(qobject_cast<modalObjList *>(dialog)); });
}

void tst_ModalObjList::createFromToolbox()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)"}));
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;

    QStringList names;
    QStringList sorts;
    bool done = false;
    whenModal("modalNewObjForm", [](QDialog *chooser) {
        find<QListWidget>(chooser, "listKinds")->setCurrentRow(0);
        find<QToolButton>(chooser, "ctrl_Create")->click();
    });
    whenModal("modalObjList", [&](QDialog *dialog) {
        activate(dialog);
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        QTest::keyClicks(prefix, "0.1");
        QCOMPARE(prefix->text(), QStringLiteral("01"));
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Clients");
        for (int i = 0; i < 3; ++i)
            addFromToolbox(dialog, Enums::FT_String);
        auto *fields = find<QListWidget>(dialog, "listFields");
        names = itemTexts(fields);
        sorts = comboTexts(find<QComboBox>(dialog, "boxSort2"));
        QCOMPARE(fields->selectedItems().first()->text(), QStringLiteral("String 2"));
        auto *kind = find<QComboBox>(dialog, "boxStringSubtype");
        kind->setCurrentIndex(kind->findText("Password"));
        QTest::keyClicks(find<QLineEdit>(dialog, "editStringInitial"), "  a   b ");
        QTest::keyClicks(find<QLineEdit>(dialog, "editStringCopy"), " [X] ");
        find<QComboBox>(dialog, "boxSort1")->setCurrentIndex(1);
        QTest::keyClick(find<QLineEdit>(dialog, "editStringCopy"), Qt::Key_Return);
        // The editor deletes itself once closed.
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
        done = true;
    });
    page->btnOFCreate->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
    QCOMPARE(names, (QStringList{"String", "String 1", "String 2"}));
    QCOMPARE(sorts, (QStringList{"", "String", "String 1", "String 2"}));
    QCOMPARE(page->nextOFId, id + 1);

    const QJsonObject stored = storedObject(id);
    QCOMPARE(stored.value("pr").toString(), QStringLiteral("01"));
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Clients"));
    QCOMPARE(stored.value("sf").toInt(), 1);
    // Untouched pairs keep their defaults: shown in the menu, sorted ascending.
    QCOMPARE(stored.value("lp").toBool(false), true);
    QCOMPARE(stored.value("s").toBool(false), true);
    const QJsonArray fields = stored.value("FF").toObject().value("FL").toArray();
    QCOMPARE(fields.size(), 3);
    QList<int> display;
    for (const QJsonValue &value : fields)
        display << value.toObject().value("d").toInt();
    QCOMPARE(display, (QList<int>{1, 2, 2}));
    const QJsonObject password = fields.at(2).toObject();
    QCOMPARE(password.value("sub").toInt(), 6);
    QCOMPARE(password.value("def").toString(), QStringLiteral("a b"));
    QCOMPARE(password.value("copy").toString(), QStringLiteral(" [X] "));
    const QString table = QStringLiteral("t%1").arg(id);
    QCOMPARE(tableColumns(Project, table), (QStringList{"f0", "f1", "f2", "f3"}));

    // The engine lists the new table's records.
    QVERIFY(window->GetDB(false));
    QSqlQuery insert(*window->GetDB(false));
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO %1 (f0, f1) VALUES (5, 'x')").arg(table)));
    window->openSdiForm(id, -1, QString(), false);
    auto *sdi = qobject_cast<workWindow *>(window->formWindows.value(id));
    QVERIFY(sdi);
    QTRY_COMPARE(sdi->CurrentRecordId(), 5);
}

void tst_ModalObjList::dropsAndMoves()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    QStringList afterInserts;
    QStringList afterMove;
    QStringList afterOwn;
    editClients(page, [&](modalObjList *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        QListWidget *tools = toolbox(dialog);
        tools->setCurrentRow(3); // Number
        dialog->dropOnFieldList(tools, half(fields, 2, false));
        dialog->dropOnFieldList(tools, half(fields, 2, true));
        afterInserts = itemTexts(fields);
        QCOMPARE(dialog->WorkingCopy().fieldIds, (QList<int>{1, 2, 5, 6, 3, 4}));
        // Drops from elsewhere do nothing.
        dialog->dropOnFieldList(dialog, half(fields, 0, false));

        fields->clearSelection();
        fields->item(0)->setSelected(true);
        dialog->dropOnFieldList(fields, half(fields, 2, true));
        afterMove = itemTexts(fields);
        QCOMPARE(dialog->WorkingCopy().fieldIds, (QList<int>{2, 5, 1, 6, 3, 4}));
        QCOMPARE(fields->selectedItems().first()->text(), QStringLiteral("A"));
        const int row = fields->row(fields->selectedItems().first());
        dialog->dropOnFieldList(fields, half(fields, row, true));
        dialog->dropOnFieldList(fields, QPoint(5, fields->viewport()->height() - 2));
        afterOwn = itemTexts(fields);
        QCOMPARE(dialog->WorkingCopy().fieldIds, (QList<int>{2, 5, 6, 3, 4, 1}));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(afterInserts, (QStringList{"A", "B", "Number", "Number 1", "C", "D"}));
    QCOMPARE(afterMove, (QStringList{"B", "Number", "A", "Number 1", "C", "D"}));
    QCOMPARE(afterOwn, (QStringList{"B", "Number", "Number 1", "C", "D", "A"}));
    QCOMPARE(window->FindObj(1)->fieldIds, (QList<int>{2, 5, 6, 3, 4, 1}));
    QCOMPARE(tableColumns(Project, "t1"), (QStringList{"f0", "f1", "f2", "f3", "f4", "f5", "f6"}));
}

void tst_ModalObjList::deletions()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    boxAnswerer boxes({"Yes"});
    editClients(page, [&](modalObjList *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        auto *sort1 = find<QComboBox>(dialog, "boxSort1");
        QCOMPARE(sort1->currentText(), QStringLiteral("B"));
        QVERIFY(find<QComboBox>(dialog, "boxSort2")->isEnabled());

        // Delete in the name edit deletes nothing.
        auto *name = find<QLineEdit>(dialog, "editName");
        name->setFocus();
        name->end(false);
        fields->item(0)->setSelected(true);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(fields->count(), 4);

        // A is the first entry: nothing above it is selected.
        find<QMenu>(dialog, "fieldMenu")->actions().first()->trigger();
        QCOMPARE(itemTexts(fields), (QStringList{"B", "C", "D"}));
        QVERIFY(fields->selectedItems().isEmpty());

        // B is the sort field: the box goes back to its empty entry.
        fields->item(0)->setSelected(true);
        dialog->deleteFieldClicked();
        QCOMPARE(itemTexts(fields), (QStringList{"C", "D"}));
        QCOMPARE(sort1->currentIndex(), 0);
        QCOMPARE(comboTexts(sort1), (QStringList{"", "C", "D"}));
        QVERIFY(!find<QComboBox>(dialog, "boxSort2")->isEnabled());
        QCOMPARE(dialog->WorkingCopy().initialRecords.size(), 2);
        for (const auto &record : dialog->WorkingCopy().initialRecords)
            QVERIFY(record.isEmpty());

        addFromToolbox(dialog, Enums::FT_Text);
        QCOMPARE(itemTexts(fields), (QStringList{"C", "D", "Text"}));
        dialog->deleteFieldClicked();
        QCOMPARE(fields->selectedItems().first()->text(), QStringLiteral("D"));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(window->FindObj(1)->fieldIds, (QList<int>{3, 4}));
    QCOMPARE(window->FindObj(1)->sortField, -1);
    QCOMPARE(tableColumns(Project, "t1"), (QStringList{"f0", "f3", "f4"}));
}

void tst_ModalObjList::deletionGuards()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    boxAnswerer boxes({"OK", "OK"});
    editClients(page, [&](modalObjList *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        for (int row : {3, 2}) {
            fields->clearSelection();
            fields->item(row)->setSelected(true);
            dialog->deleteFieldClicked();
        }
        QTRY_COMPARE(boxes.seen.size(), 2);
        QCOMPARE(fields->count(), 4);
        QCOMPARE(dialog->WorkingCopy().fields.size(), 4);
    });
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY(boxes.seen.at(0).endsWith("|Object <b>Orders</b> contains link to field "
                                      "(<b>Phone</b>)"));
    QVERIFY(boxes.seen.at(1).endsWith("|Field is used in forms (Clients list)"));
}

void tst_ModalObjList::saveRefusals()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    boxAnswerer boxes({"OK", "OK", "OK"});
    editClients(page, [&](modalObjList *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        const auto refused = [&](QWidget *marked) {
            activate(dialog);
            save->click();
            QVERIFY(dialog->isVisible());
            if (marked) {
                QVERIFY(pink(marked));
                QCOMPARE(dialog->focusWidget(), marked);
            }
        };
        name->clear();
        refused(name);
        QTest::keyClicks(name, "Orders");
        QVERIFY(pink(name));
        refused(name);
        name->clear();
        QTest::keyClicks(name, ".");
        refused(name);
        name->clear();
        QTest::keyClicks(name, "orders");
        QVERIFY(!pink(name));

        auto *fields = find<QListWidget>(dialog, "listFields");
        fields->item(0)->setSelected(true);
        auto *fieldName = find<QLineEdit>(dialog, "editStringName");
        // B is taken: the entry keeps A.
        fieldName->clear();
        QTest::keyClicks(fieldName, "B");
        QCOMPARE(fields->item(0)->text(), QStringLiteral("A"));
        fieldName->selectAll();
        QTest::keyClick(fieldName, Qt::Key_Backspace);
        QCOMPARE(fields->item(0)->text(), QString());
        refused(nullptr);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QTest::keyClicks(fieldName, "A");

        addFromToolbox(dialog, Enums::FT_Object);
        refused(nullptr);
        QTRY_COMPARE(boxes.seen.size(), 2);
        fields->clearSelection();
        fields->item(4)->setSelected(true);
        dialog->deleteFieldClicked();

        auto *tabs = find<QLineEdit>(dialog, "editTabs");
        QTest::keyClicks(tabs, "Main, Extra, Main");
        QVERIFY(pink(tabs));
        refused(tabs);
        tabs->clear();
        QTest::keyClicks(tabs, "Main,,Extra");
        save->click();
        // The editor deletes itself once closed.
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
    });
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY(boxes.seen.at(0).endsWith("|The object contains an empty field names."));
    QVERIFY(boxes.seen.at(1).endsWith("|Field <b>Object</b>: source not specified"));
    QVERIFY(DB::GetStructText(folder(Project)) != before);
    const QJsonObject stored = storedObject(1);
    QCOMPARE(stored.value("n").toString(), QStringLiteral("orders"));
    QCOMPARE(stored.value("t_d").toString(), QStringLiteral("Main,,Extra"));
}

// A kept name with a new prefix is tested like any other: the object and the form would share
// one folder of templates and attached files.
void tst_ModalObjList::keptNameWithTakenPrefix()
{
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
    const QJsonObject list{{"t", 1},
                           {"id", 10},
                           {"n", "Clients"},
                           {"pr", "_"},
                           {"oid", 1},
                           {"FF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}}}}};
    QVERIFY(writeStructure(
        Project, structure(QJsonArray{object(1, "Clients", QJsonArray{field(1, 1, "A")})},
                           QJsonArray{list})));
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    editClients(page, [&](modalObjList *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        QTest::keyClicks(prefix, "_");
        QVERIFY(pink(name));
        save->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(DB::GetStructText(folder(Project)), before);
        QTest::keyClick(prefix, Qt::Key_Backspace);
        QTest::keyClicks(prefix, "x");
        QVERIFY(!pink(name));
        save->click();
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
    });
    const QJsonObject stored = storedObject(1);
    QCOMPARE(stored.value("pr").toString(), QStringLiteral("x"));
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Clients"));
}

// Save types every Calculation field; the first one whose kind cannot be decided stops it
// with a message that names it, and the dialog keeps every edit.
void tst_ModalObjList::calculationTypesOnSave()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    boxAnswerer boxes({"OK", "OK"});
    editClients(page, [&](modalObjList *dialog) {
        auto *panel = dialog->findChild<propField *>();
        auto *fields = find<QListWidget>(dialog, "listFields");
        const auto formula = [&](int row, const QString &text) {
            fields->clearSelection();
            fields->item(row)->setSelected(true);
            fieldPageSteps::act(panel, "editCalcFormula|" + text);
        };
        addFromToolbox(dialog, Enums::FT_Calculation);
        addFromToolbox(dialog, Enums::FT_Calculation);
        formula(4, "[D]+[D]");
        formula(5, "ROUND([C])");
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        save->click();
        QVERIFY(dialog->isVisible());
        formula(4, "[D]+1");
        save->click();
        QVERIFY(dialog->isVisible());
        const auto formulaOf = [dialog](int row) {
            return static_cast<omCalcField *>(dialog->WorkingCopy().fields.at(row))->formula;
        };
        QCOMPARE(formulaOf(4), QStringLiteral("[D]+1"));
        QCOMPARE(formulaOf(5), QStringLiteral("ROUND([C])"));
        formula(5, "[~today]-[D]");
        save->click();
    });
    QCOMPARE(boxes.seen,
             (QStringList{"Error|Cannot define result type for calc field <b>Calculation</b>",
                          "Error|Cannot define result type for calc field <b>Calculation 1</b>:"
                          "<br/>Unknown function name <b>ROUND</b>"}));
    const QJsonArray fields = storedObject(1).value("FF").toObject().value("FL").toArray();
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(4).toObject().value("fla").toString(), QStringLiteral("[D]+1"));
    QCOMPARE(fields.at(4).toObject().value("res").toInt(), 2);
    QCOMPARE(fields.at(5).toObject().value("res").toInt(), 1);
}

void tst_ModalObjList::cancelKeepsEverything()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    const QStringList columns = tableColumns(Project, "t1");
    QList<int> sizes;
    editClients(page, [&](modalObjList *dialog) {
        find<QListWidget>(dialog, "listFields")->item(0)->setSelected(true);
        auto *fieldName = find<QLineEdit>(dialog, "editStringName");
        QTest::keyClicks(fieldName, "x");
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "y");
        addFromToolbox(dialog, Enums::FT_Text);
        auto *splitter = find<QSplitter>(dialog, "splitter_Fields");
        splitter->setSizes({150, 450});
        sizes = splitter->sizes();
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(DB::GetStructText(folder(Project)), before);
    QCOMPARE(tableColumns(Project, "t1"), columns);
    QCOMPARE(window->FindObj(1)->fields.first()->name, QStringLiteral("A"));
    QCOMPARE(window->FindObj(1)->fields.size(), 4);
    QVERIFY(!window->GetSplitterState("modalObjList_splitter_Toolbox").isEmpty());
    QVERIFY(!window->GetSplitterState("modalObjList_splitter_Fields").isEmpty());
    // The next editor opens with the splitter as it was left.
    editClients(page, [&](modalObjList *dialog) {
        QCOMPARE(find<QSplitter>(dialog, "splitter_Fields")->sizes(), sizes);
    });
}

void tst_ModalObjList::pairsKeepTheirChoice()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    editClients(page, [&](modalObjList *dialog) {
        // Clients is sorted by B, ascending, and shown in the menu.
        QVERIFY(find<QPushButton>(dialog, "radio_Show")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "radio_Sort1Asc")->isChecked());
        auto *sort2 = find<QComboBox>(dialog, "boxSort2");
        sort2->setCurrentIndex(sort2->findText("C"));
        QTest::mouseClick(find<QPushButton>(dialog, "radio_Sort2Desc"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_Hide"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QJsonObject stored = storedObject(1);
    QCOMPARE(stored.value("lp").toBool(true), false);
    QCOMPARE(stored.value("sf").toInt(), 2);
    QCOMPARE(stored.value("s").toBool(false), true);
    QCOMPARE(stored.value("sf2").toInt(), 3);
    QVERIFY(!stored.contains("s2"));

    // Opened again, each pair shows what is stored, and an unchanged save keeps it.
    const QString before = DB::GetStructText(folder(Project));
    editClients(page, [&](modalObjList *dialog) {
        QVERIFY(find<QPushButton>(dialog, "radio_Hide")->isChecked());
        QVERIFY(!find<QPushButton>(dialog, "radio_Show")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "radio_Sort1Asc")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "radio_Sort2Desc")->isChecked());
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_ModalObjList::pagesFitTheDefaultSize_data()
{
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QString>("fieldName");
    QTest::newRow("String") << 1 << "A";
    QTest::newRow("Number") << 1 << "C";
    QTest::newRow("Date") << 1 << "D";
    QTest::newRow("Object") << 2 << "Client";
    QTest::newRow("Link to field") << 2 << "Phone";
}

// Over the 1366 x 768 main window, the editor at the size it takes when none is saved shows a
// field's whole property page: no scroll bar, and every tab button inside the page.
void tst_ModalObjList::pagesFitTheDefaultSize()
{
    QFETCH(int, objectId);
    QFETCH(QString, fieldName);
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    projectChecks::edit(page, objectId, "modalObjList", [&](QDialog *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        const QList<QListWidgetItem *> found = fields->findItems(fieldName, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(fields->viewport(), Qt::LeftButton, {},
                          fields->visualItemRect(found.first()).center());
        const auto shownPage = [dialog]() -> QScrollArea * {
            for (QScrollArea *each : dialog->findChildren<QScrollArea *>()) {
                if (each->isVisible() && each->objectName().startsWith("scrollArea_"))
                    return each;
            }
            return nullptr;
        };
        QScrollArea *area = nullptr;
        QTRY_VERIFY((area = shownPage()) != nullptr);
        QTRY_VERIFY(area->widget()->isVisible());
        QTRY_VERIFY2(!area->verticalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                    .arg(area->objectName())
                                    .arg(area->widget()->minimumSizeHint().width())
                                    .arg(area->widget()->minimumSizeHint().height())
                                    .arg(area->viewport()->width())
                                    .arg(area->viewport()->height())));
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        const QRect shown = area->viewport()->rect();
        int tabs = 0;
        for (QPushButton *button : area->widget()->findChildren<QPushButton *>()) {
            if (!button->objectName().contains(QRegularExpression("Tab[1-8]$")))
                continue;
            ++tabs;
            const QRect at(button->mapTo(area->viewport(), QPoint()), button->size());
            QVERIFY2(shown.contains(at), qPrintable(button->objectName()));
        }
        QCOMPARE(tabs, 8);
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
}

// A save the designer declines leaves the editor open with every edit, ready for another Save.
void tst_ModalObjList::declinedDeletionKeepsTheEditor()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    boxAnswerer boxes({"No", "Yes"});
    bool openAfterNo = false;
    QStringList keptFields;
    QString keptName;
    QString structureAfterNo;
    editClients(page, [&](modalObjList *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        name->selectAll();
        QTest::keyClicks(name, "Customers");
        auto *fields = find<QListWidget>(dialog, "listFields");
        fields->item(0)->setSelected(true);
        find<QMenu>(dialog, "fieldMenu")->actions().first()->trigger();
        addFromToolbox(dialog, Enums::FT_Text);
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        save->click();
        QTRY_COMPARE(boxes.seen.size(), 1);
        openAfterNo = dialog->isVisible();
        keptFields = itemTexts(fields);
        keptName = name->text();
        structureAfterNo = DB::GetStructText(folder(Project));
        save->click();
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
    });
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.first(),
             QStringLiteral("Field deletion|Fields <b>A</b> will be deleted. Continue?"));
    QVERIFY(openAfterNo);
    QCOMPARE(keptFields, (QStringList{"B", "C", "D", "Text"}));
    QCOMPARE(keptName, QStringLiteral("Customers"));
    QCOMPARE(structureAfterNo, before);
    QCOMPARE(storedObject(1).value("n").toString(), QStringLiteral("Customers"));
    QCOMPARE(window->FindObj(1)->fieldIds, (QList<int>{2, 3, 4, 5}));
    QCOMPARE(tableColumns(Project, "t1"), (QStringList{"f0", "f2", "f3", "f4", "f5"}));
}

// A new object whose table cannot be made stays in its editor: the error, then the edits.
void tst_ModalObjList::tableErrorKeepsTheEditor()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    // An empty table of that id that takes no new columns.
    QVERIFY(window->GetDB(false));
    QSqlQuery clash(*window->GetDB(false));
    QVERIFY2(clash.exec(QStringLiteral("CREATE VIRTUAL TABLE t%1 USING fts4(f0)").arg(id)),
             qPrintable(clash.lastError().text()));
    const QString before = DB::GetStructText(folder(Project));
    boxAnswerer boxes({"OK"});
    bool openAfterError = false;
    QStringList keptFields;
    QString keptName;
    projectChecks::create(page, 0, "modalObjList", [&](QDialog *dialog) {
        activate(dialog);
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Suppliers");
        addFromToolbox(dialog, Enums::FT_String);
        addFromToolbox(dialog, Enums::FT_Number);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QTRY_COMPARE(boxes.seen.size(), 1);
        openAfterError = dialog->isVisible();
        keptFields = itemTexts(find<QListWidget>(dialog, "listFields"));
        keptName = find<QLineEdit>(dialog, "editName")->text();
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("may not be altered"), qPrintable(boxes.seen.first()));
    QVERIFY(openAfterError);
    QCOMPARE(keptFields, (QStringList{"String", "Number"}));
    QCOMPARE(keptName, QStringLiteral("Suppliers"));
    QVERIFY(!window->FindObjByName("Suppliers", false));
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_ModalObjList::overlongValuesKept_data()
{
    QTest::addColumn<int>("row"); // 0: Switch, 1: Combination
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstValue");
    QTest::newRow("switch, typed at the end") << 0 << false << false << "x"
                                              << "v001";
    QTest::newRow("switch, first character replaced") << 0 << true << true << "w"
                                                      << "w001";
    QTest::newRow("combination, typed at the start") << 1 << true << false << "x"
                                                     << "v001";
    QTest::newRow("combination, first character deleted") << 1 << true << true << ""
                                                          << "001";
}

// A value list stored longer than the values editor takes loads whole; typing never cuts the
// values the user did not touch.
void tst_ModalObjList::overlongValuesKept()
{
    QFETCH(int, row);
    QFETCH(bool, atStart);
    QFETCH(bool, deleteFirst);
    QFETCH(QString, typed);
    QFETCH(QString, firstValue);
    QStringList values;
    for (int i = 1; i <= 500; ++i)
        values << QStringLiteral("v%1").arg(i, 3, 10, QLatin1Char('0'));
    QVERIFY(values.join(", ").size() > 2000);
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT)"}));
    const QJsonObject clients =
        object(1, "Clients",
               QJsonArray{field(1, Enums::FT_Switch, "Kind", {{"var", values.join(",")}}),
                          field(2, Enums::FT_Combination, "Tags", {{"var", values.join(",")}})});
    QVERIFY(writeStructure(Project, structure(QJsonArray{clients}, QJsonArray())));
    auto window = openProjectWindow(Project);
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    QString shown;
    editClients(page, [&](modalObjList *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        QTest::mouseClick(fields->viewport(), Qt::LeftButton, {},
                          fields->visualItemRect(fields->item(row)).center());
        // The field's page shows once the panel has laid it out.
        QPlainTextEdit *editor = nullptr;
        const auto visibleEditor = [&] {
            for (QPlainTextEdit *edit : dialog->findChildren<QPlainTextEdit *>())
                if (edit->isVisible())
                    editor = edit;
            return editor != nullptr;
        };
        QTRY_VERIFY(visibleEditor());
        shown = editor->toPlainText();
        editor->setFocus();
        QTest::keyClick(editor, atStart ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        if (deleteFirst)
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, typed);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(shown, values.join(", "));
    QStringList expected = values;
    expected[0] = firstValue;
    const QJsonArray stored = storedObject(1).value("FF").toObject().value("FL").toArray();
    QCOMPARE(stored.at(row).toObject().value("var").toString().split(','), expected);
    // The other list is untouched.
    QCOMPARE(stored.at(1 - row).toObject().value("var").toString().split(','), values);
}

void tst_ModalObjList::firstStartHint_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("started without projects") << true;
    QTest::newRow("started with a project") << false;
}

// Started without any project, the object editor shows where fields come from, below the
// toolbox, until Save.
void tst_ModalObjList::firstStartHint()
{
    QFETCH(bool, firstStart);
    std::unique_ptr<MainWindow> window;
    if (firstStart) {
        windowTestHome::clear();
        window = std::make_unique<MainWindow>();
        window->resize(1366, 768);
        window->show();
        window->Init(QString());
        QVERIFY(writeShop());
        QVERIFY(window->LoadProject(Project));
    } else {
        window = openShop();
    }
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    QPointer<QLabel> hint;
    QString text;
    QPoint at;
    QPoint expected;
    bool hiddenOnSave = false;
    projectChecks::create(page, 0, "modalObjList", [&](QDialog *dialog) {
        activate(dialog);
        // The name edit takes the focus after the hint's turn has come.
        QTRY_VERIFY(find<QLineEdit>(dialog, "editName")->hasFocus());
        for (QLabel *label : dialog->findChildren<QLabel *>("PopUp"))
            if (label->isVisible())
                hint = label;
        if (hint) {
            text = hint->text();
            at = hint->mapTo(dialog, QPoint(0, 0));
        }
        QListWidget *tools = toolbox(dialog);
        expected = tools->parentWidget()->mapTo(
            dialog, QPoint(tools->geometry().left(), tools->geometry().bottom()));
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Suppliers");
        addFromToolbox(dialog, Enums::FT_String);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        hiddenOnSave = !dialog->isVisible();
    });
    QVERIFY(hiddenOnSave);
    QCOMPARE(text, firstStart
                       ? QStringLiteral("Use double click or drag/drop<br/>to add the field of the "
                                        "desired type.")
                       : QString());
    if (firstStart) {
        QCOMPARE(at, expected);
        QTRY_VERIFY(!hint || !hint->isVisible());
    }
    QVERIFY(window->FindObjByName("Suppliers", false));
}

QTEST_MAIN(tst_ModalObjList)
#include "tst_modalobjlist.moc"
