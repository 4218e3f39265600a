// The child tabs of list forms, the result columns, calculations and final calculations of
// result forms, the balance objects of balance forms and the e-mail notification form
// designer, on the designer page of the real main window over a project folder: what the user
// sees, and what the structure file and the database hold afterwards.
#include "core/str2.h"
#include "core/translator.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "designer/modalbalanceform.h"
#include "designer/modalemailnotifyform.h"
#include "designer/propformemailnotify.h"
#include "designer/propformbal.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omformbalobj.h"
#include "model/omformemailcompositefield.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformres.h"
#include "model/omformresresfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/avcardbal.h"
#include "runtime/viewformbal.h"
#include "storage/db.h"
#include "widgets/multibox.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;
using projectChecks::unwritableFile;

namespace {
const QString Project = QStringLiteral("Parts");

QJsonObject linkField(int id, const QString &name, int target, bool inner)
{
    QJsonObject extra{{"oid", target}};
    if (inner) {
        extra.insert("in_link", 1);
        extra.insert("pr", "~");
        extra.insert("d", 3);
    }
    return field(id, 10, name, extra);
}

QJsonObject storedForm(int id)
{
    const QJsonArray forms = projectChecks::storedStructure(Project).value("VF").toArray();
    for (const QJsonValue &form : forms)
        if (form.toObject().value("id").toInt() == id)
            return form.toObject();
    return QJsonObject();
}

QStringList storedObjects()
{
    QStringList names;
    const QJsonArray objects =
        projectChecks::storedStructure(Project).value("OO").toObject().value("OL").toArray();
    for (const QJsonValue &object : objects)
        names << object.toObject().value("pr").toString() + object.toObject().value("n").toString();
    return names;
}

QStringList fieldNames(const omObject *object)
{
    QStringList names;
    for (const omField *field : object->fields)
        names << field->PrefixedName();
    return names;
}

QStringList tabNames(const QJsonObject &form)
{
    QStringList names;
    for (const QJsonValue &tab : form.value("CC").toArray())
        names << tab.toObject().value("n").toString();
    return names;
}

QStringList columnTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

void choose(QDialog *dialog, const char *box, const QString &text)
{
    auto *combo = find<QComboBox>(dialog, box);
    combo->setCurrentIndex(combo->findText(text));
}

void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void clickCell(QTableWidget *table, int row, int column)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, column)).center());
}

// Opens the form in the navigation list.
void openForm(sdiObjects *page, const QString &name)
{
    auto *nav = find<QListWidget>(page, "listObjForm");
    const QList<QListWidgetItem *> found = nav->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    nav->scrollToItem(found.first());
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {},
                      nav->visualItemRect(found.first()).center());
}

// Clicks the tab of the form page, as the user does.
void showTab(sdiObjects *page, const QString &tabWidget, int index)
{
    auto *tabs = find<QTabWidget>(page, tabWidget);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

// Runs the add button's dialog and fills it through act, then waits until it is gone.
void runDialog(sdiObjects *page, QToolButton *button, const QString &dialog,
               const std::function<void(QDialog *)> &act)
{
    bool ran = false;
    whenModal(dialog, [&](QDialog *shown) {
        act(shown);
        ran = true;
    });
    button->click();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!page->dialogOpen);
}

void addTab(sdiObjects *page, const QString &object, int relation,
            const QString &depend = QString())
{
    runDialog(page, page->btnChildAdd, "modalLinkFormChild", [&](QDialog *dialog) {
        QVERIFY(page->dialogOpen);
        choose(dialog, "comboObject", object);
        QTest::mouseClick(find<QPushButton>(dialog, relation == Enums::Rel_Equal
                                                        ? "btnEqual"
                                                        : "btnSubordinated"),
                          Qt::LeftButton);
        // The list of the dependency page, which the dialog keeps out of sight.
        if (!depend.isEmpty())
            choose(dialog, "comboLevel2", depend);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
}

// Right-clicks the cell or item at the point and picks "Delete" from the menu that opens.
void deleteThroughMenu(QWidget *viewport, const QPoint &at, const QString &menu, sdiObjects *page)
{
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    auto *shown = find<QMenu>(page, menu);
    QTRY_VERIFY(shown->isVisible());
    QAction *entry = shown->actions().first();
    shown->close();
    entry->trigger();
}

QList<int> extraIds(const modalBalanceForm *dialog)
{
    QList<int> ids;
    for (const auto &extra : dialog->WorkingForm().extraFields)
        ids << extra->id;
    return ids;
}

QPoint half(const QListWidget *list, int row, bool lower)
{
    const QRect rect = list->visualItemRect(list->item(row));
    return QPoint(rect.center().x(), lower ? rect.bottom() - 1 : rect.top() + 1);
}

void doubleClickRow(QListWidget *list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void retype(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

const char *const EmailDesigner = "modalEmailNotifyForm";

QStringList multiTexts(const MultiBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Ticks or unticks the entry in the box's pop-up, as the user does.
void toggleEntry(MultiBox *box, int row)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(box->model()->index(row, 0)).center());
    box->hidePopup();
}

bool greyed(const QListWidget *tools, const QString &text)
{
    const QList<QListWidgetItem *> found = tools->findItems(text, Qt::MatchExactly);
    return !found.isEmpty() &&
           found.first()->foreground().color() == QColor(QStringLiteral("#aaa")) &&
           found.first()->foreground().style() != Qt::NoBrush;
}

void doubleClickText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    doubleClickRow(list, list->row(found.first()));
}

void clickText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    clickRow(list, list->row(found.first()));
}

QList<int> emailFieldIds(const QJsonObject &form)
{
    QList<int> ids;
    for (const QJsonValue &field : form.value("FF").toArray())
        ids << field.toObject().value("id").toInt();
    return ids;
}

QList<int> workingFieldIds(QDialog *dialog)
{
    QList<int> ids;
    for (const auto &field : qobject_cast<modalEmailNotifyForm *>(dialog)->WorkingForm().fields)
        ids << field->id;
    return ids;
}

void writeAccounts(const QByteArray &json)
{
    Settings::WriteKey(Settings::GetGlobalIniPath(), "EA", qCompress(json));
}
} // namespace

class tst_DesignerFormParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void equalTab();
    void equalTabLinkTableFails();
    void equalTabOverGoneObject();
    void subordinatedTab_data();
    void subordinatedTab();
    void subordinatedTabColumnFails();
    void tabLimitAndDeletion();
    void tabMoves();
    void resultColumns_data();
    void resultColumns();
    void resultCalcs();
    void finalCalcMovesAndReopen();
    void copiedResultFormOwnsFinalCalcs();
    void resultFormCopiedToAnotherObject();
    void balanceObjects();
    void balanceFormDesigner();
    void balanceFormCancelKeepsStored();
    void balanceObjectDialog();
    void balanceFormShownInView();
    void balanceFilterPanel();
    void emailFormDesigner();
    void emailFormObjectChoice();
    void emailFormCopy();
    void emailCopyToAnotherObject();
    void emailFormCancelKeepsStored();
    void emailFormGoneFieldKept();
    void formNameOfProjectFolder_data();
    void formNameOfProjectFolder();
    void emailFieldPanel_data();
    void emailFieldPanel();
    void emailPanelKindSwitch();

private:
    // Clients (1: Name, Mail as e-mail, Web as web link), Tasks (2, detail tabs Main, Notes
    // and Files: Title, Body, Due, At, Sent, Client to Clients, Summary, Result, Amount, Tags,
    // Calc, Mark), clients (3, detail tabs Info and Info: Note) and the e-mail notification
    // form Notify (20 over Tasks: Title, a field that is gone, Sent, Client, Summary), in
    // that order; its window is m_window and its designer page on Notify is returned.
    sdiObjects *openEmail();
    // The system object (0), Goods (3, linking to Orders by an ordinary field), Groups (5),
    // Orders (7) and Items (8, with an inner link to Orders and an ordinary one to Groups); forms:
    // Orders list (10, list form over 7, with tabs), Totals (11, result form over 7 with the given
    // result type), Stock (12, balance form over 7), Goods list (13, list form over 3).
    std::unique_ptr<MainWindow> open(int resultType = 2, int tabs = 0);
    // The window of open, kept in m_window, with its designer page on the form; null when it
    // does not show.
    sdiObjects *openWithForm(const QString &form, int resultType = 2, int tabs = 0);
    // The designer page of m_window on the form; null when it does not show.
    sdiObjects *showForm(const QString &form);
    // Copies Totals through the designer's Copy entry; act may change the copy before Save.
    void copyTotals(sdiObjects *page, const std::function<void(QDialog *)> &act);

    std::unique_ptr<MainWindow> m_window;
    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerFormParts::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_DesignerFormParts::init()
{
    windowTestHome::clear();
}

void tst_DesignerFormParts::cleanup()
{
    m_window.reset();
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_DesignerFormParts::open(int resultType, int tabs)
{
    if (!execute(Project, {"CREATE TABLE IF NOT EXISTS t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 REAL, f3 TEXT, f4 INTEGER)",
                           "CREATE TABLE IF NOT EXISTS t5 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t7 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t8 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 INTEGER, f3 INTEGER)"}))
        return nullptr;
    QJsonArray children;
    for (int i = 0; i < tabs; ++i)
        children.append(
            QJsonObject{{"n", QStringLiteral("Tab %1").arg(i)}, {"c_oid", 1000 + i}, {"rel", 2}});
    QJsonArray calcs{QJsonObject{{"oid", 3}, {"lfid", 4}, {"sfid", 2}, {"plus", true}},
                     QJsonObject{{"oid", 99}, {"lfid", 1}, {"sfid", 2}}};
    QJsonArray columns{QJsonObject{{"id", 3}, {"n", "Sum"}, {"cd", 1}, {"CA", calcs}},
                       QJsonObject{{"id", 4}, {"n", "Dated"}, {"cd", 3}, {"tot", 1}, {"dec", 2}}};
    QJsonArray finals{QJsonObject{{"id", -1}, {"n", "First"}, {"fla", "[Sum]"}},
                      QJsonObject{{"id", -1}, {"n", "Second"}, {"fla", "[Dated]*2"}}};
    // The list forms and the result form are stored with their list columns.
    const QJsonArray listFields{QJsonObject{{"t", 1}, {"id", 1}}};
    QJsonArray extras{QJsonObject{{"id", 1}, {"t", 1}, {"h", "Note"}}};
    QJsonArray balance{QJsonObject{{"oid", 3},
                                   {"lfid", 4},
                                   {"ofid_d", 3},
                                   {"ofid_i", 2},
                                   {"ofid_ex", QJsonArray{QJsonObject{{"fid", 1}, {"oid", 1}}}}},
                       QJsonObject{{"oid", 99}, {"lfid", 1}, {"ofid_d", 1}}};
    const QJsonArray forms{
        QJsonObject{{"t", 1},
                    {"id", 10},
                    {"n", "Orders list"},
                    {"oid", 7},
                    {"FF", listFields},
                    {"CC", children}},
        QJsonObject{
            {"t", 2},
            {"id", 11},
            {"n", "Totals"},
            {"oid", 7},
            {"FF", listFields},
            {"RF",
             QJsonObject{{"nrfid", 5}, {"rt", resultType}, {"pcf", "[Sum]>0"}, {"RL", columns}}},
            {"PC", finals}},
        QJsonObject{{"t", 3},
                    {"id", 12},
                    {"n", "Stock"},
                    {"oid", 7},
                    {"dh", "Day"},
                    {"ih", "In"},
                    {"eh", "Out"},
                    {"bh", "Rest"},
                    {"bv", true},
                    {"FIF", QJsonArray{QJsonObject{{"id", 1}, {"t", 1}, {"f", 1}, {"fini", "A"}},
                                       QJsonObject{{"id", 9}, {"t", 1}, {"f", 1}}}},
                    {"FF", QJsonObject{{"nid", 2}, {"FL", extras}}},
                    {"BOO", balance}},
        QJsonObject{{"t", 1}, {"id", 13}, {"n", "Goods list"}, {"oid", 3}}};
    QJsonObject json = structure(
        QJsonArray{object(0, "~Objects and forms", QJsonArray{field(1, 1, "Name2")}),
                   object(3, "Goods",
                          QJsonArray{field(1, 1, "Name"), field(2, 2, "Price"), field(3, 3, "Day"),
                                     linkField(4, "Order", 7, false)}),
                   object(5, "Groups", QJsonArray{field(1, 1, "Title")}),
                   object(7, "Orders", QJsonArray{field(1, 1, "Number")}),
                   object(8, "Items",
                          QJsonArray{field(1, 1, "Text"), linkField(2, "Orders", 7, true),
                                     linkField(3, "Group", 5, false)})},
        forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "3,5,7,8,10,11,12,13");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

sdiObjects *tst_DesignerFormParts::openWithForm(const QString &form, int resultType, int tabs)
{
    m_window = open(resultType, tabs);
    return m_window ? showForm(form) : nullptr;
}

sdiObjects *tst_DesignerFormParts::showForm(const QString &form)
{
    sdiObjects *page = showDesigner(*m_window);
    if (page)
        openForm(page, form);
    return QTest::currentTestFailed() ? nullptr : page;
}

void tst_DesignerFormParts::equalTab()
{
    sdiObjects *page = openWithForm("Orders list");
    QVERIFY(page);
    showTab(page, "tabWidget_FormLinkFieldsChildren", 1);
    QCOMPARE(find<QStackedWidget>(page, "stackedWidget_FormLink")->currentIndex(), 1);
    const int linkId = page->nextOFId;

    // The dialog offers neither the form's own object nor link objects; the system object
    // comes last.
    QStringList offered;
    runDialog(page, page->btnChildAdd, "modalLinkFormChild", [&](QDialog *dialog) {
        auto *objects = find<QComboBox>(dialog, "comboObject");
        for (int i = 0; i < objects->count(); ++i)
            offered << objects->itemText(i);
        choose(dialog, "comboObject", "Goods");
        QTest::mouseClick(find<QPushButton>(dialog, "btnEqual"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(dialog, "btnForbidden"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(offered, (QStringList{"", "Goods", "Groups", "Items", "~Objects and forms"}));

    auto *list = find<QListWidget>(page, "listFormLink_Children");
    QCOMPARE(itemTexts(list), QStringList{"Goods"});
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormLink_ChildProp")),
             (QStringList{"Name=Goods", "Object=Goods",
                          "Relation=" + Str2::FormRelation(Enums::Rel_Equal), "Control=forbidden",
                          "Go to="}));
    const omObject *link = page->FindLinkObj(3, 7);
    QVERIFY(link);
    QCOMPARE(link->id, linkId);
    QCOMPARE(link->PrefixedName(), QStringLiteral("~Goods-Orders"));
    QCOMPARE(fieldNames(link), (QStringList{"Goods", "Orders"}));
    QCOMPARE(omObject::FindInnerLinks(link).at(0)->objectId, 3);
    QCOMPARE(projectChecks::tableColumns(Project, "t3_7"), (QStringList{"f0", "f1", "f2"}));
    QCOMPARE(tabNames(storedForm(10)), QStringList{"Goods"});
    QCOMPARE(storedForm(10).value("CC").toArray().first().toObject().value("rel").toInt(), 2);
    QVERIFY(storedObjects().contains("~Goods-Orders"));
    QVERIFY(itemTexts(find<QListWidget>(page, "listObjForm")).contains("~Goods-Orders"));

    // From the other side, and again after the deletion, nothing new is made.
    const int objects = page->objList.size();
    openForm(page, "Goods list");
    addTab(page, "Orders", Enums::Rel_Equal);
    QCOMPARE(itemTexts(list), QStringList{"Orders"});
    openForm(page, "Orders list");
    boxAnswerer yes({"Yes"});
    deleteThroughMenu(list->viewport(), list->visualItemRect(list->item(0)).center(),
                      "menuFormLinkChildren", page);
    QTRY_COMPARE(list->count(), 0);
    QVERIFY(tabNames(storedForm(10)).isEmpty());
    QVERIFY(page->FindLinkObj(3, 7));
    QCOMPARE(projectChecks::tableColumns(Project, "t3_7").size(), 3);
    addTab(page, "Goods", Enums::Rel_Equal);
    QCOMPARE(page->objList.size(), objects);

    // The system object goes by the name of the list of objects and forms.
    addTab(page, "~Objects and forms", Enums::Rel_Equal);
    const omObject *system = page->FindLinkObj(0, 7);
    QVERIFY(system);
    QCOMPARE(system->name, QStringLiteral("~Objects and forms-Orders"));
    QCOMPARE(projectChecks::tableColumns(Project, "t0_7").size(), 3);
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormLink_ChildProp")).at(1),
             QStringLiteral("Object=~Objects and forms"));
}

void tst_DesignerFormParts::equalTabLinkTableFails()
{
    QVERIFY(execute(Project, {"CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE INDEX t3_7 ON t9 (f1)"}));
    sdiObjects *page = openWithForm("Orders list");
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    const int objects = page->objList.size();
    const int next = page->nextOFId;

    boxAnswerer boxes({"OK"});
    addTab(page, "Goods", Enums::Rel_Equal);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().contains("Create table error"), qPrintable(boxes.seen.first()));
    // Neither the tab nor the link object is kept.
    QCOMPARE(page->objList.size(), objects);
    QCOMPARE(page->nextOFId, next);
    QVERIFY(static_cast<omFormLink *>(page->FindForm(10))->children.isEmpty());
    QCOMPARE(find<QListWidget>(page, "listFormLink_Children")->count(), 0);
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_DesignerFormParts::equalTabOverGoneObject()
{
    sdiObjects *page = openWithForm("Orders list");
    QVERIFY(page);
    const QString file = folder(Project) + "/Tirn6_1.tst";
    const QDateTime written = QFileInfo(file).lastModified();
    const int objects = page->objList.size();

    auto *tab = new omFormChild;
    tab->name = "Gone";
    tab->childObjectId = 42;
    tab->relation = Enums::Rel_Equal;
    page->saveFormLinkChild(tab, false);
    QVERIFY(static_cast<omFormLink *>(page->FindForm(10))->children.isEmpty());
    QCOMPARE(page->objList.size(), objects);
    QCOMPARE(QFileInfo(file).lastModified(), written);
}

void tst_DesignerFormParts::subordinatedTab_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<int>("childId");
    QTest::addColumn<QString>("depend");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("no link yet") << "Groups" << 5 << QString() << QStringList{"Title", "~Orders"}
                                 << QStringList{"f0", "f1", "f2"};
    QTest::newRow("an ordinary link does not count")
        << "Goods" << 3 << QString() << QStringList{"Name", "Price", "Day", "Order", "~Orders"}
        << QStringList{"f0", "f1", "f2", "f3", "f4", "f5"};
    QTest::newRow("inner link there")
        << "Items" << 8 << QString() << QStringList{"Text", "~Orders", "Group"}
        << QStringList{"f0", "f1", "f2", "f3"};
    QTest::newRow("depends on another tab's list")
        << "Groups" << 5 << "Items" << QStringList{"Title", "~Orders", "~Items"}
        << QStringList{"f0", "f1", "f2", "f3"};
    QTest::newRow("a link to the 2nd-level object there")
        << "Items" << 8 << "Groups" << QStringList{"Text", "~Orders", "Group"}
        << QStringList{"f0", "f1", "f2", "f3"};
}

void tst_DesignerFormParts::subordinatedTab()
{
    QFETCH(QString, child);
    QFETCH(int, childId);
    QFETCH(QString, depend);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, columns);
    sdiObjects *page = openWithForm("Orders list");
    QVERIFY(page);
    showTab(page, "tabWidget_FormLinkFieldsChildren", 1);
    // The list the new tab may depend on.
    if (!depend.isEmpty())
        addTab(page, depend, Enums::Rel_Equal);

    addTab(page, child, Enums::Rel_Subordinated, depend);
    const omObject *object = page->FindObj(childId);
    QCOMPARE(fieldNames(object), fields);
    QCOMPARE(projectChecks::tableColumns(Project, omObject::TableName(object)), columns);
    if (fields.last().startsWith("~")) {
        const omField *added = omObject::FindField(object, object->nextFieldId - 1);
        QCOMPARE(added->PrefixedName(), fields.last());
        QCOMPARE(added->display, int(Enums::FD_Hidden));
    }
    QVERIFY(itemTexts(find<QListWidget>(page, "listFormLink_Children")).contains(child));
    const QJsonArray stored = storedForm(10).value("CC").toArray();
    QCOMPARE(stored.last().toObject().value("rel").toInt(), 1);
    QCOMPARE(static_cast<omFormLink *>(page->FindForm(10))->children.last()->dependObjectId2,
             depend.isEmpty() ? -1 : page->FindObjByName(depend, true)->id);

    // Editing the tab adds nothing more.
    auto *list = find<QListWidget>(page, "listFormLink_Children");
    clickRow(list, list->count() - 1);
    runDialog(page, page->btnChildEdit, "modalLinkFormChild", [&](QDialog *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "comboObject")->isEnabled());
        auto *name = find<QLineEdit>(dialog, "editName");
        name->setText("Renamed");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(fieldNames(page->FindObj(childId)), fields);
    QCOMPARE(tabNames(storedForm(10)).last(), QStringLiteral("Renamed"));
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Renamed"));
}

void tst_DesignerFormParts::subordinatedTabColumnFails()
{
    sdiObjects *page = openWithForm("Orders list");
    QVERIFY(page);
    // The table goes from under the open project.
    QVERIFY(execute(Project, {"DROP TABLE t5"}));
    const QString before = DB::GetStructText(folder(Project));

    boxAnswerer boxes({"OK"});
    addTab(page, "Groups", Enums::Rel_Subordinated);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(fieldNames(page->FindObj(5)), QStringList{"Title"});
    QCOMPARE(page->FindObj(5)->nextFieldId, 2);
    QVERIFY(static_cast<omFormLink *>(page->FindForm(10))->children.isEmpty());
    QCOMPARE(DB::GetStructText(folder(Project)), before);
}

void tst_DesignerFormParts::tabLimitAndDeletion()
{
    sdiObjects *page = openWithForm("Orders list", 2, 64);
    QVERIFY(page);
    showTab(page, "tabWidget_FormLinkFieldsChildren", 1);
    auto *list = find<QListWidget>(page, "listFormLink_Children");
    QCOMPARE(list->count(), 64);
    QVERIFY(!page->btnChildAdd->isEnabled());

    // "No" is the default: Enter keeps the tab.
    QString defaultButton;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        defaultButton = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    clickRow(list, 2);
    deleteThroughMenu(list->viewport(), list->visualItemRect(list->item(2)).center(),
                      "menuFormLinkChildren", page);
    QTRY_COMPARE(defaultButton, QStringLiteral("No"));
    QCOMPARE(list->count(), 64);

    boxAnswerer yes({"Yes"});
    deleteThroughMenu(list->viewport(), list->visualItemRect(list->item(2)).center(),
                      "menuFormLinkChildren", page);
    QTRY_COMPARE(list->count(), 63);
    QCOMPARE(yes.seen.first(), QStringLiteral("Child object deletion|Delete child object "
                                              "<b>Tab 2</b>?"));
    QVERIFY(page->btnChildAdd->isEnabled());
    QCOMPARE(tabNames(storedForm(10)).size(), 63);
    QVERIFY(!tabNames(storedForm(10)).contains("Tab 2"));
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Tab 0"));
}

void tst_DesignerFormParts::tabMoves()
{
    sdiObjects *page = openWithForm("Orders list", 2, 3);
    QVERIFY(page);
    showTab(page, "tabWidget_FormLinkFieldsChildren", 1);
    auto *list = find<QListWidget>(page, "listFormLink_Children");
    const QString file = folder(Project) + "/Tirn6_1.tst";
    const QDateTime written = QFileInfo(file).lastModified();
    QTest::qWait(20);

    // Up on the first row and Down on the last write nothing.
    clickRow(list, 0);
    page->btnChildUp->click();
    clickRow(list, 2);
    page->btnChildDown->click();
    QCOMPARE(QFileInfo(file).lastModified(), written);
    QCOMPARE(itemTexts(list), (QStringList{"Tab 0", "Tab 1", "Tab 2"}));

    page->btnChildUp->click();
    QCOMPARE(itemTexts(list), (QStringList{"Tab 0", "Tab 2", "Tab 1"}));
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Tab 2"));
    QCOMPARE(tabNames(storedForm(10)), (QStringList{"Tab 0", "Tab 2", "Tab 1"}));

    // A move that cannot be written is undone and said.
    page->SetStructureFile(std::make_unique<unwritableFile>());
    boxAnswerer boxes({"OK"});
    page->btnChildUp->click();
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().contains("Error save structure"));
    QCOMPARE(itemTexts(list), (QStringList{"Tab 0", "Tab 2", "Tab 1"}));
    const auto *form = static_cast<omFormLink *>(page->FindForm(10));
    QCOMPARE(form->children.at(1)->name, QStringLiteral("Tab 2"));
}

void tst_DesignerFormParts::resultColumns_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<bool>("dateShown");
    QTest::addColumn<bool>("periodShown");
    QTest::addColumn<bool>("dateConditionShown");
    QTest::newRow("total") << 1 << false << false << false;
    QTest::newRow("for date") << 2 << true << false << true;
    QTest::newRow("for period") << 3 << false << true << true;
}

void tst_DesignerFormParts::resultColumns()
{
    QFETCH(int, resultType);
    QFETCH(bool, dateShown);
    QFETCH(bool, periodShown);
    QFETCH(bool, dateConditionShown);
    sdiObjects *page = openWithForm("Totals", resultType);
    QVERIFY(page);
    showTab(page, "tabWidget_FormResultData", 1);
    auto *columns = find<QTableWidget>(page, "tbl_FormResultFieldsRes");
    auto *calcs = find<QTableWidget>(page, "tbl_FormResultFieldsCalc");
    QCOMPARE(columnTexts(columns, 0), (QStringList{"Sum", "Dated"}));
    QCOMPARE(columns->isColumnHidden(4), !dateShown);
    QCOMPARE(columns->isColumnHidden(5), !periodShown);
    QCOMPARE(columns->item(1, 1)->text(), QStringLiteral("2"));
    QVERIFY(!columns->item(1, 3)->icon().isNull());
    QVERIFY(columns->item(0, 3)->icon().isNull());
    // The first column is selected and its calculations shown; a source that is gone reads
    // ".".
    QCOMPARE(columns->selectedItems().first()->row(), 0);
    QCOMPARE(columnTexts(calcs, 0), (QStringList{"Goods.Order", "."}));
    QCOMPARE(columnTexts(calcs, 1), (QStringList{"Price", ""}));
    QVERIFY(calcs->isColumnHidden(3));
    QVERIFY(calcs->isColumnHidden(4));

    // A new column takes "nrfid" and leaves the next; a deleted id is not given again.
    const auto addColumn = [&](const QString &name) {
        runDialog(page, page->btnResFieldAdd, "modalResultFormField", [&](QDialog *dialog) {
            QCOMPARE(find<QComboBox>(dialog, "boxDate")->isEnabled(), dateShown);
            QTest::keyClicks(find<QLineEdit>(dialog, "editName"), name);
            find<QToolButton>(dialog, "ctrl_Save")->click();
        });
    };
    addColumn("Extra");
    auto *form = static_cast<omFormRes *>(page->FindForm(11));
    QCOMPARE(form->resFields.last()->id, 5);
    QCOMPARE(form->nextResFieldId, 6);
    QCOMPARE(columnTexts(columns, 0).last(), QStringLiteral("Extra"));
    QCOMPARE(columns->selectedItems().first()->row(), 2);
    QCOMPARE(storedForm(11).value("RF").toObject().value("nrfid").toInt(), 6);

    boxAnswerer yes({"Yes"});
    deleteThroughMenu(columns->viewport(), columns->visualItemRect(columns->item(2, 0)).center(),
                      "menuResultFields", page);
    QTRY_COMPARE(columns->rowCount(), 2);
    QCOMPARE(yes.seen.first(), QStringLiteral("Field deletion|Delete field <b>Extra</b>?"));
    addColumn("Again");
    QCOMPARE(form->resFields.last()->id, 6);

    // The calculation dialog offers the date condition by the form's type and the column's
    // date mode.
    for (int row : {0, 1}) {
        clickCell(columns, row, 0);
        bool dateCondition = false;
        runDialog(page, page->btnResCalcAdd, "modalResultFormCalc", [&](QDialog *dialog) {
            dateCondition = find<QLineEdit>(dialog, "editDate")->isEnabled();
        });
        QCOMPARE(dateCondition, resultType == 3 || (resultType == 2 && row == 1));
    }

    // A calculation with a date condition shows the column, but not on a total form.
    clickCell(columns, 1, 0);
    runDialog(page, page->btnResCalcAdd, "modalResultFormCalc", [&](QDialog *dialog) {
        choose(dialog, "boxObject", "Goods");
        choose(dialog, "boxSumField", "Price");
        find<QLineEdit>(dialog, "editDate")->setText("[Day]");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(calcs->rowCount(), 1);
    QCOMPARE(calcs->isColumnHidden(4), !dateConditionShown);
}

void tst_DesignerFormParts::resultCalcs()
{
    sdiObjects *page = openWithForm("Totals", 2);
    QVERIFY(page);
    showTab(page, "tabWidget_FormResultData", 1);
    auto *calcs = find<QTableWidget>(page, "tbl_FormResultFieldsCalc");

    // A new calculation is the selected last row; an edited one stays selected.
    runDialog(page, page->btnResCalcAdd, "modalResultFormCalc", [&](QDialog *dialog) {
        // Without a summed field Save refuses.
        choose(dialog, "boxObject", "Goods");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        choose(dialog, "boxSumField", "Price");
        find<QPushButton>(dialog, "radio_OperationMinus")->click();
        find<QPlainTextEdit>(dialog, "editConditionByValue")->setPlainText("[Name]=a");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(calcs->rowCount(), 3);
    QCOMPARE(calcs->selectedItems().first()->row(), 2);
    QVERIFY(!calcs->isColumnHidden(3));
    QCOMPARE(calcs->item(2, 3)->text(), QStringLiteral("[Name]=a"));
    QVERIFY(page->btnResCalcEdit->isEnabled());
    clickCell(calcs, 0, 0);
    runDialog(page, page->btnResCalcEdit, "modalResultFormCalc", [&](QDialog *dialog) {
        QCOMPARE(find<QComboBox>(dialog, "boxObject")->currentText(), QStringLiteral("Goods"));
        find<QPlainTextEdit>(dialog, "editConditionByValue")->setPlainText("[Name]=b");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(calcs->item(0, 3)->text(), QStringLiteral("[Name]=b"));
    QCOMPARE(calcs->selectedItems().first()->row(), 0);

    // Deleting through the context menu, down to an empty table.
    boxAnswerer yes({"Yes", "Yes", "Yes"});
    for (int left = 2; left >= 0; --left) {
        deleteThroughMenu(calcs->viewport(), calcs->visualItemRect(calcs->item(0, 0)).center(),
                          "menuResultCalcs", page);
        QTRY_COMPARE(calcs->rowCount(), left);
    }
    QCOMPARE(yes.seen.first(), QStringLiteral("Confirmation|Delete calculation field?"));
    QVERIFY(calcs->selectedItems().isEmpty());
    const QJsonArray stored = storedForm(11)
                                  .value("RF")
                                  .toObject()
                                  .value("RL")
                                  .toArray()
                                  .first()
                                  .toObject()
                                  .value("CA")
                                  .toArray();
    QVERIFY(stored.isEmpty());
}

void tst_DesignerFormParts::finalCalcMovesAndReopen()
{
    sdiObjects *page = openWithForm("Totals", 2);
    QVERIFY(page);
    showTab(page, "tabWidget_FormResultData", 2);
    auto *finals = find<QTableWidget>(page, "tbl_FormResultPostCalcs");
    QCOMPARE(columnTexts(finals, 0), (QStringList{"First", "Second"}));
    const QString file = folder(Project) + "/Tirn6_1.tst";
    const QDateTime written = QFileInfo(file).lastModified();
    QTest::qWait(20);
    clickCell(finals, 1, 0);
    page->btnPostCalcDown->click();
    QCOMPARE(QFileInfo(file).lastModified(), written);

    clickCell(finals, 0, 0);
    page->btnPostCalcDown->click();
    QCOMPARE(columnTexts(finals, 0), (QStringList{"Second", "First"}));
    QCOMPARE(columnTexts(finals, 3), (QStringList{"[Dated]*2", "[Sum]"}));
    QCOMPARE(finals->selectedItems().first()->row(), 1);

    // A new final calculation is the selected last row.
    runDialog(page, page->btnPostCalcAdd, "modalResultFormPostCalc", [&](QDialog *dialog) {
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Third");
        find<QPlainTextEdit>(dialog, "textFormula")->setPlainText("[First]+1");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(columnTexts(finals, 0), (QStringList{"Second", "First", "Third"}));
    QCOMPARE(finals->selectedItems().first()->row(), 2);

    m_window.reset();
    windowTestHome::closeDatabase();
    m_window = openProjectWindow(Project);
    QVERIFY(m_window);
    page = showForm("Totals");
    QVERIFY(page);
    finals = find<QTableWidget>(page, "tbl_FormResultPostCalcs");
    QCOMPARE(columnTexts(finals, 0), (QStringList{"Second", "First", "Third"}));
}

void tst_DesignerFormParts::copyTotals(sdiObjects *page, const std::function<void(QDialog *)> &act)
{
    bool saved = false;
    whenModal("modalResultForm", [&](QDialog *dialog) {
        // The object's fields are listed once the dialog has loaded the form.
        QTRY_VERIFY(find<QListWidget>(dialog, "listUsedFields")->count() > 0);
        act(dialog);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        saved = !dialog->isVisible();
    });
    page->actCopyForm->trigger();
    QTRY_VERIFY(saved);
    QTRY_VERIFY(!page->dialogOpen);
}

// The copy's final calculations are its own: editing one leaves the original's as it was.
void tst_DesignerFormParts::copiedResultFormOwnsFinalCalcs()
{
    sdiObjects *page = openWithForm("Totals");
    QVERIFY(page);
    const int copyId = page->nextOFId;
    copyTotals(page, [](QDialog *) {});
    QCOMPARE(page->selectedOFId, copyId);
    showTab(page, "tabWidget_FormResultData", 2);
    auto *finals = find<QTableWidget>(page, "tbl_FormResultPostCalcs");
    QCOMPARE(columnTexts(finals, 0), (QStringList{"First", "Second"}));
    clickCell(finals, 0, 0);
    runDialog(page, page->btnPostCalcEdit, "modalResultFormPostCalc", [&](QDialog *dialog) {
        retype(find<QLineEdit>(dialog, "editName"), "Firstly");
        find<QPlainTextEdit>(dialog, "textFormula")->setPlainText("[Sum]*5");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(columnTexts(finals, 0), (QStringList{"Firstly", "Second"}));

    const auto names = [](const QJsonObject &form) {
        QStringList texts;
        for (const QJsonValue &calc : form.value("PC").toArray())
            texts << calc.toObject().value("n").toString() + "=" +
                         calc.toObject().value("fla").toString();
        return texts;
    };
    QCOMPARE(names(storedForm(copyId)), (QStringList{"Firstly=[Sum]*5", "Second=[Dated]*2"}));
    QCOMPARE(storedForm(copyId).value("RF").toObject().value("RL").toArray().size(), 2);
    QCOMPARE(names(storedForm(11)), (QStringList{"First=[Sum]", "Second=[Dated]*2"}));
    openForm(page, "Totals");
    showTab(page, "tabWidget_FormResultData", 2);
    QCOMPARE(columnTexts(finals, 0), (QStringList{"First", "Second"}));
    QCOMPARE(columnTexts(finals, 3), (QStringList{"[Sum]", "[Dated]*2"}));
}

// A copy made for another object keeps nothing that summed the old object's records.
void tst_DesignerFormParts::resultFormCopiedToAnotherObject()
{
    sdiObjects *page = openWithForm("Totals");
    QVERIFY(page);
    const int copyId = page->nextOFId;
    copyTotals(page, [](QDialog *dialog) {
        auto *objects = find<QComboBox>(dialog, "boxObj");
        objects->setCurrentIndex(objects->findText("Groups"));
        QCOMPARE(find<QLineEdit>(dialog, "editCondition")->text(), QString());
        doubleClickText(find<QListWidget>(dialog, "listFields"), "Title");
    });
    const QJsonObject copy = storedForm(copyId);
    QCOMPARE(copy.value("oid").toInt(), 5);
    const QJsonObject results = copy.value("RF").toObject();
    QVERIFY(results.value("RL").toArray().isEmpty());
    QVERIFY(!results.contains("pcf"));
    QVERIFY(copy.value("PC").toArray().isEmpty());
    showTab(page, "tabWidget_FormResultData", 1);
    QCOMPARE(find<QTableWidget>(page, "tbl_FormResultFieldsRes")->rowCount(), 0);

    // The original keeps all of it.
    const QJsonObject original = storedForm(11);
    QCOMPARE(original.value("RF").toObject().value("RL").toArray().size(), 2);
    QCOMPARE(original.value("RF").toObject().value("pcf").toString(), QStringLiteral("[Sum]>0"));
    QCOMPARE(original.value("PC").toArray().size(), 2);
}

void tst_DesignerFormParts::balanceObjects()
{
    sdiObjects *page = openWithForm("Stock");
    QVERIFY(page);
    QCOMPARE(itemTexts(find<QListWidget>(page, "listFormBal_FieldsList")),
             (QStringList{"Day", "In", "Out", "Rest", "Note"}));
    showTab(page, "tabWidget_FormBalanceData", 1);
    auto *objects = find<QListWidget>(page, "listFormBal_ObjList");
    auto *mapping = find<QTableWidget>(page, "tbl_FormBalObjRel");
    QCOMPARE(itemTexts(objects), (QStringList{"Goods", "(unknown)"}));
    clickRow(objects, 0);
    QCOMPARE(columnTexts(mapping, 0), (QStringList{"Day", "In", "Note"}));
    QCOMPARE(columnTexts(mapping, 1), (QStringList{"Day", "Price", "Name"}));
    clickRow(objects, 1);
    QCOMPARE(mapping->rowCount(), 0);
    // Filter fields whose field is gone are not listed.
    auto *filters = find<QListWidget>(page, "listFormBal_FiltersList");
    QCOMPARE(itemTexts(filters), QStringList{"Number"});
    clickRow(filters, 0);
    QCOMPARE(page->selectedFieldName, QStringLiteral("Number"));
    QCOMPARE(gridRows(page->findChild<QGridLayout *>("gridFormBal_FilterProp")),
             (QStringList{"Name=Number", "In filter=below", "Initial value=A"}));

    // A new object is the last item; the row current before stays current.
    clickRow(objects, 0);
    runDialog(page, page->btnBalObjAdd, "modalBalanceFormObj", [&](QDialog *dialog) {
        choose(dialog, "boxObject", "Goods");
        choose(dialog, "boxDate", "Day");
        // Neither income nor expense: refused.
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        choose(dialog, "boxExpense", "Price");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(itemTexts(objects), (QStringList{"Goods", "(unknown)", "Goods"}));
    QCOMPARE(objects->currentRow(), 0);
    const QJsonArray stored = storedForm(12).value("BOO").toArray();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.last().toObject().value("ofid_e").toInt(), 2);
    QCOMPARE(stored.last().toObject().value("lfid").toInt(), 4);

    // Editing keeps the object's place; deleting asks by its name.
    clickRow(objects, 2);
    runDialog(page, page->btnBalObjEdit, "modalBalanceFormObj", [&](QDialog *dialog) {
        QCOMPARE(find<QComboBox>(dialog, "boxExpense")->currentText(), QStringLiteral("Price"));
        choose(dialog, "box_1", "Name");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(objects->currentRow(), 2);
    QCOMPARE(columnTexts(mapping, 0), (QStringList{"Day", "Out", "Note"}));
    boxAnswerer yes({"Yes"});
    deleteThroughMenu(objects->viewport(), objects->visualItemRect(objects->item(0)).center(),
                      "menuBalanceObjects", page);
    QTRY_COMPARE(objects->count(), 2);
    QCOMPARE(yes.seen.first(), QStringLiteral("Object deletion|Delete object <b>Goods</b>?"));
    QCOMPARE(storedForm(12).value("BOO").toArray().size(), 2);
}

// A new balance form through the designer: refused saves, extra columns from the tool box
// with their drops and moves, filter fields with their panel, and what the structure holds.
void tst_DesignerFormParts::balanceFormDesigner()
{
    sdiObjects *page = openWithForm("Stock");
    QVERIFY(page);
    const int id = page->nextOFId;
    projectChecks::create(page, 4, "modalBalanceForm", [&](QDialog *shown) {
        auto *dialog = qobject_cast<modalBalanceForm *>(shown);
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        boxAnswerer none({});
        save->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(name));
        QCOMPARE(QApplication::focusWidget(), name);

        QCOMPARE(comboTexts(dialog, "boxObj"), (QStringList{"", "Goods", "Groups", "Items", "Orders"}));
        QTest::keyClicks(name, "x");
        save->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(find<QComboBox>(dialog, "boxObj")));
        QCOMPARE(QApplication::focusWidget(), find<QComboBox>(dialog, "boxObj"));
        name->clear();
        choose(dialog, "boxObj", "Goods");
        QCOMPARE(name->text(), QStringLiteral("Goods"));
        QCOMPARE(prefix->text(), QStringLiteral("_"));
        retype(prefix, QString());
        save->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(name));
        retype(name, "oods");
        QVERIFY(!pinked(name));
        retype(prefix, "_");

        // Extra columns: ids only grow.
        auto *tabs = find<QTabWidget>(dialog, "tabWidget_Toolbox");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto *tools = find<QListWidget>(dialog, "listToolbox");
        auto *extras = find<QListWidget>(dialog, "listExtraFields");
        QCOMPARE(itemTexts(tools), (QStringList{"String", "Number", "Date", "Switch", "Object"}));
        for (int row = 0; row < 3; ++row)
            doubleClickRow(tools, row);
        QCOMPARE(extraIds(dialog), (QList<int>{1, 2, 3}));
        QCOMPARE(itemTexts(extras), (QStringList{"String", "Number", "Date"}));
        clickRow(extras, 1);
        QTest::keyClick(extras, Qt::Key_Delete);
        QCOMPARE(extraIds(dialog), (QList<int>{1, 3}));
        doubleClickRow(tools, 3);
        QCOMPARE(extraIds(dialog), (QList<int>{1, 3, 4}));

        clickRow(tools, 0);
        dialog->dropOnExtraList(tools, half(extras, 1, true));
        QCOMPARE(extraIds(dialog), (QList<int>{1, 3, 5, 4}));
        dialog->dropOnExtraList(tools, half(extras, 1, false));
        QCOMPARE(extraIds(dialog), (QList<int>{1, 6, 3, 5, 4}));
        const QPoint below(5, extras->visualItemRect(extras->item(4)).bottom() + 6);
        QVERIFY(extras->viewport()->rect().contains(below));
        dialog->dropOnExtraList(tools, below);
        QCOMPARE(extraIds(dialog), (QList<int>{1, 6, 3, 5, 4, 7}));
        QCOMPARE(itemTexts(extras).size(), 6);

        clickRow(extras, 2);
        dialog->dropOnExtraList(extras, half(extras, 2, true));
        dialog->dropOnExtraList(extras, half(extras, 3, false));
        QCOMPARE(extraIds(dialog), (QList<int>{1, 6, 3, 5, 4, 7}));
        dialog->dropOnExtraList(extras, half(extras, 3, true));
        QCOMPARE(extraIds(dialog), (QList<int>{1, 6, 5, 3, 4, 7}));
        QCOMPARE(extras->currentRow(), 3);
        // The moved column's header is still edited in place.
        doubleClickRow(extras, 3);
        auto *editor = extras->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Sum");
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(dialog->WorkingForm().FindExtraField(3)->header, QStringLiteral("Sum"));

        // Filter fields: String and Object fields only, each once.
        auto *fields = find<QListWidget>(dialog, "listFieldsInList");
        auto *filters = find<QListWidget>(dialog, "listFilterFields");
        QCOMPARE(itemTexts(fields), (QStringList{"Name", "Price", "Day", "Order"}));
        for (int row : {0, 1, 2, 3, 0})
            doubleClickRow(fields, row);
        QCOMPARE(itemTexts(filters), (QStringList{"Name", "Order"}));
        auto *stack = find<QStackedWidget>(dialog, "stackedWidget");
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageObjLink"));
        clickRow(filters, 0);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageString"));
        omFormBalField *filter = dialog->WorkingForm().FindFilterField(1);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_StringInFilterHidden"), Qt::LeftButton);
        QCOMPARE(filter->filter, 2);
        QTest::keyClicks(find<QLineEdit>(dialog, "editStringFilterInitValue"), "abc");
        QCOMPARE(filter->initialFilter, QStringLiteral("abc"));
        clickRow(filters, 1);

        QTest::mouseClick(find<QPushButton>(dialog, "radio_OperationVisibleNo"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_DateSortDesc"), Qt::LeftButton);
        retype(find<QLineEdit>(dialog, "editDate"), "When");
        save->click();
        QCOMPARE(none.seen, QStringList());
    });
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(page->selectedFieldName, QStringLiteral("Order"));
    const QJsonObject stored = storedForm(id);
    QCOMPARE(stored.value("n").toString(), QStringLiteral("oods"));
    QCOMPARE(stored.value("pr").toString(), QStringLiteral("_"));
    QCOMPARE(stored.value("oid").toInt(), 3);
    QCOMPARE(stored.value("dh").toString(), QStringLiteral("When"));
    // A header equal to its translated default is not written.
    QVERIFY(!stored.contains("oh"));
    QVERIFY(!stored.contains("ov"));
    QVERIFY(!stored.contains("dsa"));
    QVERIFY(stored.contains("bv"));
    const QJsonObject extras = stored.value("FF").toObject();
    QCOMPARE(extras.value("nid").toInt(), 8);
    QStringList columns;
    for (const QJsonValue &column : extras.value("FL").toArray())
        columns << QString::number(column.toObject().value("id").toInt()) + "=" +
                       column.toObject().value("h").toString();
    QCOMPARE(columns, (QStringList{"1=String", "6=String", "5=String", "3=Sum", "4=Switch",
                                   "7=String"}));
    const QJsonArray filters = stored.value("FIF").toArray();
    QCOMPARE(filters.size(), 2);
    QCOMPARE(filters.at(0).toObject().value("f").toInt(), 2);
    QCOMPARE(filters.at(0).toObject().value("fini").toString(), QStringLiteral("abc"));
    QCOMPARE(filters.at(1).toObject().value("t").toInt(), 10);

    // Read back: the controls show it, the last filter field is selected, and a new prefix
    // that makes a taken prefixed name is refused even with the name kept.
    projectChecks::edit(page, id, "modalBalanceForm", [&](QDialog *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "boxObj")->isEnabled());
        QCOMPARE(find<QLineEdit>(dialog, "editDate")->text(), QStringLiteral("When"));
        QVERIFY(find<QPushButton>(dialog, "radio_OperationVisibleNo")->isChecked());
        QVERIFY(find<QPushButton>(dialog, "radio_DateSortDesc")->isChecked());
        auto *extraList = find<QListWidget>(dialog, "listExtraFields");
        QCOMPARE(itemTexts(extraList).at(3), QStringLiteral("Sum"));
        auto *filterList = find<QListWidget>(dialog, "listFilterFields");
        QCOMPARE(filterList->selectedItems().size(), 1);
        QCOMPARE(filterList->selectedItems().first()->text(), QStringLiteral("Order"));
        doubleClickRow(find<QListWidget>(dialog, "listToolbox"), 2);
        QCOMPARE(extraIds(qobject_cast<modalBalanceForm *>(dialog)).last(), 8);
        retype(find<QLineEdit>(dialog, "editPrefix"), "G");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(find<QLineEdit>(dialog, "editName")));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(storedForm(id), stored);
}

// Renaming a column, changing a filter field and adding a column, then Cancel: neither the
// stored form nor the structure file changes.
void tst_DesignerFormParts::balanceFormCancelKeepsStored()
{
    sdiObjects *page = openWithForm("Stock");
    QVERIFY(page);
    const QJsonObject before = storedForm(12);
    projectChecks::edit(page, 12, "modalBalanceForm", [&](QDialog *dialog) {
        auto *extras = find<QListWidget>(dialog, "listExtraFields");
        QCOMPARE(itemTexts(extras), QStringList{"Note"});
        doubleClickRow(extras, 0);
        auto *editor = extras->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Remark");
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(itemTexts(extras), QStringList{"Remark"});
        auto *filters = find<QListWidget>(dialog, "listFilterFields");
        QCOMPARE(itemTexts(filters), QStringList{"Number"});
        clickRow(filters, 0);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_StringInFilterHidden"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(dialog, "editStringFilterInitValue"), "B");
        doubleClickRow(find<QListWidget>(dialog, "listToolbox"), 1);
        QCOMPARE(extraIds(qobject_cast<modalBalanceForm *>(dialog)), (QList<int>{1, 2}));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(storedForm(12), before);
    const auto *stored = dynamic_cast<const omFormBal *>(m_window->FindForm(12));
    QVERIFY(stored);
    QCOMPARE(stored->extraFields.size(), 1);
    QCOMPARE(stored->extraFields.first()->header, QStringLiteral("Note"));
    QCOMPARE(stored->nextExtraId, 2);
    QCOMPARE(stored->filterFields.first()->filter, 1);
    QCOMPARE(stored->filterFields.first()->initialFilter, QStringLiteral("A"));
}

// The balance object dialog: what it offers, the income-or-expense rule, refused saves, the
// stored result, editing, and a form without balance columns.
void tst_DesignerFormParts::balanceObjectDialog()
{
    sdiObjects *page = openWithForm("Stock");
    QVERIFY(page);
    showTab(page, "tabWidget_FormBalanceData", 1);
    runDialog(page, page->btnBalObjAdd, "modalBalanceFormObj", [&](QDialog *dialog) {
        QCOMPARE(comboTexts(dialog, "boxObject"), (QStringList{"", "Goods", "Items"}));
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        save->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(find<QComboBox>(dialog, "boxObject")));
        choose(dialog, "boxObject", "Goods");
        QVERIFY(!pinked(find<QComboBox>(dialog, "boxObject")));
        QCOMPARE(comboTexts(dialog, "boxField"), QStringList{"Order"});
        QCOMPARE(comboTexts(dialog, "boxDate"), (QStringList{"", "Day"}));
        QCOMPARE(comboTexts(dialog, "boxIncome"), (QStringList{"", "Price"}));
        QCOMPARE(comboTexts(dialog, "box_1"), (QStringList{"", "Name"}));
        auto *income = find<QComboBox>(dialog, "boxIncome");
        auto *expense = find<QComboBox>(dialog, "boxExpense");
        choose(dialog, "boxExpense", "Price");
        choose(dialog, "boxIncome", "Price");
        QCOMPARE(expense->currentIndex(), 0);
        QVERIFY(!expense->isEnabled());
        income->setCurrentIndex(0);
        QVERIFY(expense->isEnabled());
        save->click();
        QVERIFY(pinked(find<QComboBox>(dialog, "boxDate")));
        choose(dialog, "boxDate", "Day");
        save->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(income) && pinked(expense));
        choose(dialog, "boxExpense", "Price");
        QVERIFY(!pinked(income) && !pinked(expense));
        QTest::keyClicks(find<QLineEdit>(find<QWidget>(dialog, "ctrlColor"), "lineEdit"),
                         "#ffcccc");
        choose(dialog, "box_1", "Name");
        save->click();
    });
    const QJsonObject added = storedForm(12).value("BOO").toArray().last().toObject();
    QCOMPARE(added.value("oid").toInt(), 3);
    QCOMPARE(added.value("lfid").toInt(), 4);
    QCOMPARE(added.value("ofid_d").toInt(), 3);
    QCOMPARE(added.value("ofid_e").toInt(), 2);
    QCOMPARE(added.value("ofid_i").toInt(-1), -1);
    QCOMPARE(added.value("col").toString(), QStringLiteral("#ffcccc"));
    const auto *form = dynamic_cast<const omFormBal *>(m_window->FindForm(12));
    QCOMPARE(form->balObjects.last()->extraFids.value(1), 1);

    auto *objects = find<QListWidget>(page, "listFormBal_ObjList");
    clickRow(objects, objects->count() - 1);
    runDialog(page, page->btnBalObjEdit, "modalBalanceFormObj", [&](QDialog *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "boxObject")->isEnabled());
        QCOMPARE(find<QComboBox>(dialog, "boxObject")->currentText(), QStringLiteral("Goods"));
        QCOMPARE(find<QComboBox>(dialog, "boxDate")->currentText(), QStringLiteral("Day"));
        QCOMPARE(find<QComboBox>(dialog, "boxExpense")->currentText(), QStringLiteral("Price"));
        QVERIFY(!find<QComboBox>(dialog, "boxIncome")->isEnabled());
        QCOMPARE(find<QComboBox>(dialog, "box_1")->currentText(), QStringLiteral("Name"));
        QCOMPARE(find<QLineEdit>(find<QWidget>(dialog, "ctrlColor"), "lineEdit")->text(),
                 QStringLiteral("#ffcccc"));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });

    // Without balance columns there is neither income nor expense.
    projectChecks::edit(page, 12, "modalBalanceForm", [&](QDialog *dialog) {
        QTest::mouseClick(find<QPushButton>(dialog, "radio_BalanceVisibleNo"), Qt::LeftButton);
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    showTab(page, "tabWidget_FormBalanceData", 1);
    runDialog(page, page->btnBalObjAdd, "modalBalanceFormObj", [&](QDialog *dialog) {
        choose(dialog, "boxObject", "Goods");
        QVERIFY(!dialog->findChild<QComboBox *>("boxIncome"));
        QVERIFY(!dialog->findChild<QComboBox *>("boxExpense"));
        choose(dialog, "boxDate", "Day");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    const QJsonObject plain = storedForm(12).value("BOO").toArray().last().toObject();
    QCOMPARE(plain.value("ofid_d").toInt(), 3);
    QCOMPARE(plain.value("ofid_i").toInt(-1), -1);
    QCOMPARE(plain.value("ofid_e").toInt(-1), -1);
}

// Through the designer: a balance form with an extra column and two coloured balance objects;
// its view's card shows the columns, headers and colours.
void tst_DesignerFormParts::balanceFormShownInView()
{
    QVERIFY(execute(Project, {"CREATE TABLE IF NOT EXISTS t7 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                              "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                              "f2 REAL, f3 TEXT, f4 INTEGER)",
                              "INSERT INTO t7 (f0, f1) VALUES (1, 'N1')",
                              QStringLiteral("INSERT INTO t3 (f1, f2, f3, f4) VALUES "
                                             "('Apple', 5, %1, 1), ('Pear', 2, %2, 1)")
                                  .arg(QDate(2026, 1, 5).toJulianDay())
                                  .arg(QDate(2026, 1, 6).toJulianDay())}));
    sdiObjects *page = openWithForm("Stock");
    QVERIFY(page);
    const int id = page->nextOFId;
    projectChecks::create(page, 4, "modalBalanceForm", [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        choose(dialog, "boxObj", "Orders");
        retype(find<QLineEdit>(dialog, "editName"), "Moves");
        retype(find<QLineEdit>(dialog, "editIncome"), "Got");
        auto *extras = find<QListWidget>(dialog, "listExtraFields");
        doubleClickRow(find<QListWidget>(dialog, "listToolbox"), 0);
        doubleClickRow(extras, 0);
        auto *editor = extras->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Goods name");
        // Saving takes the header still being typed.
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(page->selectedOFId, id);
    showTab(page, "tabWidget_FormBalanceData", 1);
    const QList<QPair<QString, QString>> choices{{"boxIncome", "#ccffcc"},
                                                 {"boxExpense", "#ffcccc"}};
    for (const auto &choice : choices) {
        runDialog(page, page->btnBalObjAdd, "modalBalanceFormObj", [&](QDialog *dialog) {
            choose(dialog, "boxObject", "Goods");
            choose(dialog, "boxDate", "Day");
            choose(dialog, choice.first.toLatin1().constData(), "Price");
            QTest::keyClicks(find<QLineEdit>(find<QWidget>(dialog, "ctrlColor"), "lineEdit"),
                             choice.second);
            choose(dialog, "box_1", "Name");
            find<QToolButton>(dialog, "ctrl_Save")->click();
        });
    }
    const QJsonObject stored = storedForm(id);
    QCOMPARE(stored.value("BOO").toArray().size(), 2);
    QCOMPARE(stored.value("ih").toString(), QStringLiteral("Got"));

    m_window->openSdiForm(id, -1, QString(), false);
    auto *view = qobject_cast<viewFormBal *>(m_window->formWindows.value(id));
    QVERIFY(view);
    QTRY_VERIFY(!m_window->IsProgressVisible());
    QTableWidget *card = view->Card()->Table();
    QTRY_COMPARE(card->rowCount(), 4);
    QStringList headers;
    for (int c = 0; c < card->columnCount(); ++c)
        headers << (card->horizontalHeaderItem(c) ? card->horizontalHeaderItem(c)->text()
                                                  : QString());
    QCOMPARE(headers, (QStringList{"Operation", "Date", "Got", "Expense", "Balance", "Goods name"}));
    QStringList rows;
    for (int r = 0; r < card->rowCount(); ++r)
        rows << card->item(r, 0)->data(Qt::BackgroundRole).toString() + " " +
                    card->item(r, 5)->text();
    rows.sort();
    QCOMPARE(rows, (QStringList{"#ccffcc Apple", "#ccffcc Pear", "#ffcccc Apple",
                                "#ffcccc Pear"}));
}

// The filter-field panel on its own: the page by kind, and every change written at once.
void tst_DesignerFormParts::balanceFilterPanel()
{
    propFormBal panel(nullptr, nullptr, nullptr);
    auto *stack = find<QStackedWidget>(&panel, "stackedWidget");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageRadio"));
    panel.LoadEmpty();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageEmpty"));
    omFormBalField number(Enums::FT_Number);
    panel.LoadField(&number);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageEmpty"));

    std::unique_ptr<omFormBalField> text(omFormBalField::createField(Enums::FT_String, 1));
    text->filter = 2;
    panel.LoadField(text.get());
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageString"));
    QVERIFY(find<QPushButton>(&panel, "radio_StringInFilterHidden")->isChecked());
    auto *edit = find<QLineEdit>(&panel, "editStringFilterInitValue");
    QCOMPARE(edit->text(), QString());
    QTest::mouseClick(find<QPushButton>(&panel, "radio_StringInFilterVisible"), Qt::LeftButton);
    QCOMPARE(text->filter, 1);
    QTest::keyClicks(edit, "xyz");
    QCOMPARE(text->initialFilter, QStringLiteral("xyz"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(text->initialFilter, QString());

    // Loading writes nothing back.
    std::unique_ptr<omFormBalField> link(omFormBalField::createField(Enums::FT_Object, 2));
    link->initialFilter = QStringLiteral("A");
    panel.LoadField(link.get());
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageObjLink"));
    QCOMPARE(find<QLineEdit>(&panel, "editObjFilterInitValue")->text(), QStringLiteral("A"));
    QCOMPARE(link->filter, 1);
    QCOMPARE(link->initialFilter, QStringLiteral("A"));
    QCOMPARE(text->initialFilter, QString());
}

sdiObjects *tst_DesignerFormParts::openEmail()
{
    if (!execute(Project, {"CREATE TABLE IF NOT EXISTS t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 TEXT, f3 TEXT)",
                           "CREATE TABLE IF NOT EXISTS t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, "
                           "f2 TEXT, f3 INTEGER, f4 TEXT, f5 INTEGER, f6 INTEGER, f7 TEXT, "
                           "f8 TEXT, f9 REAL, f10 TEXT, f11 REAL)",
                           "CREATE TABLE IF NOT EXISTS t3 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "INSERT INTO t2 (f1, f5) VALUES ('Call', 0)"}))
        return nullptr;
    const QJsonArray used{QJsonObject{{"id", 1}, {"t", 1}, {"l", 1}},
                          QJsonObject{{"id", 99}, {"t", 1}, {"l", 1}},
                          QJsonObject{{"id", 5}, {"t", 8}, {"l", 1}, {"f", 1}, {"fini", "1"}},
                          QJsonObject{{"id", 6}, {"t", 10}, {"f", 2}, {"ini", "3"}},
                          QJsonObject{{"id", 7}, {"t", 9}, {"l", 1}}};
    const QJsonArray forms{QJsonObject{{"t", 6},
                                       {"id", 20},
                                       {"n", "Notify"},
                                       {"oid", 2},
                                       {"btn", "1,3"},
                                       {"tabs", "1,2"},
                                       {"etabs", "1"},
                                       {"emailServer", "old@x"},
                                       {"recipientFid", 6},
                                       {"emailFid", 2},
                                       {"subjectFid", 1},
                                       {"bodyFid", 2},
                                       {"doneFid", 5},
                                       {"doneValue", "yes"},
                                       {"FF", used}}};
    QJsonObject tasks = object(
        2, "Tasks",
        QJsonArray{field(1, 1, "Title", {{"tab", 1}}), field(2, 4, "Body"), field(3, 3, "Due"),
                   field(4, 5, "At"), field(5, 8, "Sent"), field(6, 10, "Client", {{"oid", 1}}),
                   field(7, 9, "Summary", {{"fla", "[Title]"}}), field(8, 1, "Result"),
                   field(9, 2, "Amount"), field(10, 21, "Tags"), field(11, 24, "Calc"),
                   field(12, 20, "Mark")});
    tasks.insert("t_d", "Main,Notes,Files");
    QJsonObject lower = object(3, "clients", QJsonArray{field(1, 1, "Note")});
    lower.insert("t_d", "Info,Info");
    QJsonObject json = structure(
        QJsonArray{object(1, "Clients",
                          QJsonArray{field(1, 1, "Name"), field(2, 1, "Mail", {{"sub", 3}}),
                                     field(3, 1, "Web", {{"sub", 4}})}),
                   tasks, lower},
        forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,20");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    writeAccounts(R"({"EE":[{"email":"a@x","smtp":"s","p":"-","port":25}]})");
    m_window = openProjectWindow(Project);
    return m_window ? showForm("Notify") : nullptr;
}

// A new form built through the designer: what each part offers, the fields of the list with
// drops, deletes and the property panel, the structure file read back, and the form's view.
void tst_DesignerFormParts::emailFormDesigner()
{
    sdiObjects *page = openEmail();
    QVERIFY(page);
    const int id = page->nextOFId;
    QString lastField;
    projectChecks::create(page, 7, EmailDesigner, [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        connect(qobject_cast<modalEmailNotifyForm *>(dialog), &modalEmailNotifyForm::SaveForm,
                this, [&](omForm *, const QString &name) { lastField = name; });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Email-sending form"));
        QCOMPARE(comboTexts(dialog, "boxEmailServer"), (QStringList{"", "a@x"}));
        // Names equal but for letter case are both offered.
        QCOMPARE(comboTexts(dialog, "boxObj"), (QStringList{"", "Clients", "clients", "Tasks"}));
        choose(dialog, "boxObj", "Tasks");
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Tasks"));
        QCOMPARE(find<QLineEdit>(dialog, "editPrefix")->text(), QStringLiteral("_"));
        const omFormEmailNotify &form = qobject_cast<modalEmailNotifyForm *>(dialog)->WorkingForm();
        QCOMPARE(form.buttons, (QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Edit,
                                                       Enums::Btn_Delete}));
        QCOMPARE(form.tabs, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(form.editTabs, form.tabs);
        auto *visible = find<MultiBox>(dialog, "visibleTabs");
        QCOMPARE(multiTexts(visible),
                 (QStringList{"Main", "Notes", "Files", "4", "5", "6", "7", "8"}));
        QCOMPARE(visible->getCheckedRows().size(), 8);
        QCOMPARE(find<MultiBox>(dialog, "buttonList")->getCheckedItems(),
                 (QStringList{"Create", "Edit", "Delete"}));

        // Service fields: the kinds each box offers.
        QCOMPARE(comboTexts(dialog, "boxRecipient"), (QStringList{"", "Client"}));
        QCOMPARE(comboTexts(dialog, "boxSubject"),
                 (QStringList{"", "Title", "Result", "Summary"}));
        QCOMPARE(comboTexts(dialog, "boxContent"), (QStringList{"", "Body"}));
        QCOMPARE(comboTexts(dialog, "boxDone"), (QStringList{"", "Sent"}));
        QCOMPARE(comboTexts(dialog, "boxResult"), (QStringList{"", "Title", "Result"}));
        QCOMPARE(comboTexts(dialog, "boxRecipEmail"), QStringList());
        choose(dialog, "boxRecipient", "Client");
        QCOMPARE(comboTexts(dialog, "boxRecipEmail"), (QStringList{"", "Mail"}));
        choose(dialog, "boxRecipEmail", "Mail");
        find<QComboBox>(dialog, "boxRecipient")->setCurrentIndex(0);
        QCOMPARE(comboTexts(dialog, "boxRecipEmail"), QStringList());
        choose(dialog, "boxRecipient", "Client");
        choose(dialog, "boxRecipEmail", "Mail");
        choose(dialog, "boxSubject", "Summary");
        choose(dialog, "boxContent", "Body");
        choose(dialog, "boxDone", "Sent");
        QTest::keyClicks(find<QLineEdit>(dialog, "editDoneValue"), " yes");
        choose(dialog, "boxEmailServer", "a@x");

        // Fields in the list.
        auto *tools = find<QListWidget>(dialog, "listFields");
        auto *used = find<QListWidget>(dialog, "listUsedFields");
        QCOMPARE(itemTexts(tools), (QStringList{"Title", "Body", "Due", "At", "Sent", "Client",
                                                "Summary", "Result", "Amount", "Tags", "Calc"}));
        const QStringList clicked{"Body", "Tags", "Calc", "Title", "Title", "Sent", "Client"};
        for (const QString &text : clicked)
            doubleClickText(tools, text);
        QCOMPARE(itemTexts(used), (QStringList{"Title", "Sent", "Client"}));
        QVERIFY(greyed(tools, "Title"));
        QVERIFY(!greyed(tools, "Body"));
        auto *drops = qobject_cast<modalEmailNotifyForm *>(dialog);
        clickText(tools, "Summary");
        drops->dropOnFieldList(tools, half(used, 1, true));
        QCOMPARE(itemTexts(used), (QStringList{"Title", "Sent", "Summary", "Client"}));
        clickText(tools, "Due");
        drops->dropOnFieldList(tools, half(used, 0, false));
        clickText(tools, "Amount");
        const QPoint below(5, used->visualItemRect(used->item(4)).bottom() + 6);
        QVERIFY(used->viewport()->rect().contains(below));
        drops->dropOnFieldList(tools, below);
        QCOMPARE(itemTexts(used),
                 (QStringList{"Due", "Title", "Sent", "Summary", "Client", "Amount"}));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{3, 1, 5, 7, 6, 9}));
        // Moves: onto itself and onto the upper half of the row below stay; upwards goes.
        clickRow(used, 4);
        drops->dropOnFieldList(used, half(used, 4, true));
        drops->dropOnFieldList(used, half(used, 5, false));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{3, 1, 5, 7, 6, 9}));
        drops->dropOnFieldList(used, half(used, 2, false));
        QCOMPARE(itemTexts(used),
                 (QStringList{"Due", "Title", "Client", "Sent", "Summary", "Amount"}));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{3, 1, 6, 5, 7, 9}));
        // Delete by key and by the menu.
        clickRow(used, 0);
        // A click gives the list the focus; the test's click does not.
        used->setFocus();
        QTest::keyClick(used, Qt::Key_Delete);
        QVERIFY(!greyed(tools, "Due"));
        const QPoint at = used->visualItemRect(used->item(4)).center();
        QContextMenuEvent menuClick(QContextMenuEvent::Mouse, at, used->viewport()->mapToGlobal(at));
        clickRow(used, 4);
        QApplication::sendEvent(used->viewport(), &menuClick);
        auto *menu = find<QMenu>(dialog, "fieldMenu");
        QTRY_VERIFY(menu->isVisible());
        QAction *remove = menu->actions().first();
        QCOMPARE(remove->text(), QStringLiteral("Delete"));
        menu->close();
        remove->trigger();
        QCOMPARE(itemTexts(used), (QStringList{"Title", "Client", "Sent", "Summary"}));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{1, 6, 5, 7}));

        // The panel writes into the selected field.
        auto *stack = find<QStackedWidget>(dialog, "stackedWidget");
        clickRow(used, 2);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageRadio"));
        QTest::mouseClick(find<QPushButton>(dialog, "radio_RadioInFilterVisible"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(dialog, "editRadioFilterInitValue"), "1");
        clickRow(used, 1);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageObjLink"));
        QTest::mouseClick(find<QPushButton>(dialog, "radio_ObjInFilterHidden"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(dialog, "editObjInitValue"), "7");
        clickRow(used, 3);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageComposite"));
        clickRow(used, 2);
        find<QToolButton>(dialog, "ctrl_Save")->click();
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(lastField, QStringLiteral("Sent"));
    const QJsonObject stored = storedForm(id);
    QCOMPARE(stored.value("t").toInt(), 6);
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Tasks"));
    QCOMPARE(stored.value("pr").toString(), QStringLiteral("_"));
    QCOMPARE(stored.value("oid").toInt(), 2);
    QCOMPARE(stored.value("btn").toString(), QStringLiteral("1,3,4"));
    QCOMPARE(stored.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    QCOMPARE(stored.value("etabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    QCOMPARE(stored.value("emailServer").toString(), QStringLiteral("a@x"));
    QCOMPARE(stored.value("recipientFid").toInt(), 6);
    QCOMPARE(stored.value("emailFid").toInt(), 2);
    QCOMPARE(stored.value("subjectFid").toInt(), 7);
    QCOMPARE(stored.value("bodyFid").toInt(), 2);
    QCOMPARE(stored.value("doneFid").toInt(), 5);
    // Typed exactly, blank and all.
    QCOMPARE(stored.value("doneValue").toString(), QStringLiteral(" yes"));
    for (const char *unset : {"conditionFid", "dateFid", "timeFid", "resultFid",
                              "doneResultValue"})
        QVERIFY2(!stored.contains(unset), unset);
    QCOMPARE(emailFieldIds(stored), (QList<int>{1, 6, 5, 7}));
    const QJsonArray fields = stored.value("FF").toArray();
    QCOMPARE(fields.at(1).toObject().value("f").toInt(), 2);
    QCOMPARE(fields.at(1).toObject().value("ini").toString(), QStringLiteral("7"));
    QCOMPARE(fields.at(2).toObject().value("t").toInt(), 8);
    QCOMPARE(fields.at(2).toObject().value("f").toInt(), 1);
    QCOMPARE(fields.at(2).toObject().value("fini").toString(), QStringLiteral("1"));

    // Opened again: the designer's last field is selected and every setting shows.
    projectChecks::edit(page, id, EmailDesigner, [&](QDialog *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "boxObj")->isEnabled());
        auto *used = find<QListWidget>(dialog, "listUsedFields");
        QCOMPARE(used->selectedItems().size(), 1);
        QCOMPARE(used->selectedItems().first()->text(), page->selectedFieldName);
        QVERIFY(greyed(find<QListWidget>(dialog, "listFields"), "Client"));
        QCOMPARE(find<QComboBox>(dialog, "boxRecipEmail")->currentText(), QStringLiteral("Mail"));
        QCOMPARE(find<QComboBox>(dialog, "boxSubject")->currentText(), QStringLiteral("Summary"));
        QCOMPARE(find<QComboBox>(dialog, "boxEmailServer")->currentText(), QStringLiteral("a@x"));
        QCOMPARE(find<QLineEdit>(dialog, "editDoneValue")->text(), QStringLiteral(" yes"));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });

    m_window->openSdiForm(id, -1, QString(), false);
    QWidget *view = m_window->formWindows.value(id);
    QVERIFY(view);
    QCOMPARE(QLatin1String(view->metaObject()->className()),
             QLatin1String("viewFormEmailNotify"));
    QTRY_VERIFY(!m_window->IsProgressVisible());
    auto *table = view->findChild<QTableView *>("tbl_List");
    QVERIFY(table);
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        const QString header = table->model()->headerData(c, Qt::Horizontal).toString();
        if (!table->isColumnHidden(c) && !header.isEmpty())
            headers << header;
    }
    QCOMPARE(headers, (QStringList{"Title", "Client", "Sent", "Summary"}));
    QStringList buttons;
    for (const QToolButton *button : view->findChildren<QToolButton *>())
        if (button->isVisible())
            buttons << button->text();
    QVERIFY2(buttons.contains("Create") && buttons.contains("Edit"), qPrintable(buttons.join(',')));
    int filters = 0;
    for (const QWidget *child : view->findChildren<QWidget *>())
        filters += QLatin1String(child->metaObject()->className()) == QLatin1String("ctrlFilterLink");
    QVERIFY(filters > 0);
}

// A new form's object: a later choice resets buttons, tabs and fields but keeps the name;
// two tabs of one name each keep their own number.
void tst_DesignerFormParts::emailFormObjectChoice()
{
    sdiObjects *page = openEmail();
    QVERIFY(page);
    const int id = page->nextOFId;
    projectChecks::create(page, 7, EmailDesigner, [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *save = find<QToolButton>(dialog, "ctrl_Save");
        save->click();
        QVERIFY(pinked(find<QLineEdit>(dialog, "editName")));
        QTest::keyClicks(find<QLineEdit>(dialog, "editName"), "Mail run");
        save->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(pinked(find<QComboBox>(dialog, "boxObj")));
        choose(dialog, "boxObj", "Tasks");
        QVERIFY(!pinked(find<QComboBox>(dialog, "boxObj")));
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Mail run"));
        QCOMPARE(find<QLineEdit>(dialog, "editPrefix")->text(), QString());
        auto *buttons = find<MultiBox>(dialog, "buttonList");
        toggleEntry(buttons, 1);
        QCOMPARE(buttons->getCheckedItems(), (QStringList{"Create", "Delete"}));
        doubleClickText(find<QListWidget>(dialog, "listFields"), "Title");
        QCOMPARE(workingFieldIds(dialog), QList<int>{1});

        choose(dialog, "boxObj", "clients");
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Mail run"));
        QCOMPARE(buttons->getCheckedItems(), (QStringList{"Create", "Edit", "Delete"}));
        QVERIFY(workingFieldIds(dialog).isEmpty());
        QVERIFY(itemTexts(find<QListWidget>(dialog, "listUsedFields")).isEmpty());
        QCOMPARE(itemTexts(find<QListWidget>(dialog, "listFields")), QStringList{"Note"});
        QCOMPARE(comboTexts(dialog, "boxRecipient"), QStringList{""});
        auto *visible = find<MultiBox>(dialog, "visibleTabs");
        auto *editable = find<MultiBox>(dialog, "editableTabs");
        QCOMPARE(multiTexts(visible), (QStringList{"Info", "Info", "3", "4", "5", "6", "7", "8"}));
        for (int row : {0, 2, 3, 4, 5, 6, 7})
            toggleEntry(visible, row);
        toggleEntry(editable, 1);
        save->click();
    });
    const QJsonObject stored = storedForm(id);
    QCOMPARE(stored.value("oid").toInt(), 3);
    QCOMPARE(stored.value("tabs").toString(), QStringLiteral("2"));
    QCOMPARE(stored.value("etabs").toString(), QStringLiteral("1,3,4,5,6,7,8"));
    QCOMPARE(stored.value("btn").toString(), QStringLiteral("1,3,4"));
    QVERIFY(!stored.contains("emailServer"));
    QVERIFY(!stored.contains("emailFid"));
    QVERIFY(stored.value("FF").toArray().isEmpty());
}

// A copy: its proposed name, fields of its own, a new id, and the original's name refused.
void tst_DesignerFormParts::emailFormCopy()
{
    sdiObjects *page = openEmail();
    QVERIFY(page);
    const int id = page->nextOFId;
    const QJsonObject before = storedForm(20);
    const auto *original = dynamic_cast<const omFormEmailNotify *>(m_window->FindForm(20));
    QVERIFY(original);
    QVERIFY(page->actCopyForm->isVisible());
    bool shared = true;
    bool refused = false;
    bool ran = false;
    whenModal(EmailDesigner, [&](QDialog *dialog) {
        ran = true;
        auto *name = find<QLineEdit>(dialog, "editName");
        QCOMPARE(name->text(), QStringLiteral("Notify - copy"));
        const omFormEmailNotify &form =
            qobject_cast<modalEmailNotifyForm *>(dialog)->WorkingForm();
        QCOMPARE(form.fields.size(), original->fields.size());
        shared = false;
        for (int i = 0; i < form.fields.size(); ++i)
            shared = shared || form.fields.at(i).data() == original->fields.at(i).data();
        QCOMPARE(itemTexts(find<QListWidget>(dialog, "listUsedFields")),
                 (QStringList{"Title", "Sent", "Client", "Summary"}));
        retype(name, "Notify");
        find<QToolButton>(dialog, "ctrl_Save")->click();
        refused = dialog->isVisible() && pinked(name);
        retype(name, "Notify 2");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    page->actCopyForm->trigger();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!page->dialogOpen);
    QVERIFY(!shared);
    QVERIFY(refused);
    QCOMPARE(page->nextOFId, id + 1);
    const QJsonObject copy = storedForm(id);
    QCOMPARE(copy.value("n").toString(), QStringLiteral("Notify 2"));
    QCOMPARE(emailFieldIds(copy), emailFieldIds(before));
    QCOMPARE(copy.value("tabs").toString(), QStringLiteral("1,2"));
    QCOMPARE(copy.value("btn").toString(), QStringLiteral("1,3"));
    QCOMPARE(copy.value("recipientFid").toInt(), 6);
    // The original, written again with the structure, keeps what it had.
    const QJsonObject again = storedForm(20);
    QCOMPARE(again.value("n").toString(), QStringLiteral("Notify"));
    QCOMPARE(emailFieldIds(again), emailFieldIds(before));
    QCOMPARE(again.value("FF").toArray().at(3).toObject().value("ini").toString(),
             QStringLiteral("3"));
    const auto *made = dynamic_cast<const omFormEmailNotify *>(m_window->FindForm(id));
    QVERIFY(made);
    QVERIFY(made->fields.first().data() != original->fields.first().data());
}

// A copy moved to another object drops the fields of the first one and shows every tab of
// the new one; its buttons stay.
void tst_DesignerFormParts::emailCopyToAnotherObject()
{
    sdiObjects *page = openEmail();
    QVERIFY(page);
    const int id = page->nextOFId;
    bool ran = false;
    whenModal(EmailDesigner, [&](QDialog *dialog) {
        ran = true;
        QVERIFY(find<QComboBox>(dialog, "boxObj")->isEnabled());
        choose(dialog, "boxObj", "clients");
        QVERIFY(workingFieldIds(dialog).isEmpty());
        QVERIFY(itemTexts(find<QListWidget>(dialog, "listUsedFields")).isEmpty());
        QCOMPARE(find<MultiBox>(dialog, "visibleTabs")->getCheckedRows().size(), 8);
        QCOMPARE(find<MultiBox>(dialog, "buttonList")->getCheckedItems(),
                 (QStringList{"Create", "Edit"}));
        QCOMPARE(find<QComboBox>(dialog, "boxSubject")->currentIndex(), 0);
        doubleClickText(find<QListWidget>(dialog, "listFields"), "Note");
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    page->actCopyForm->trigger();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!page->dialogOpen);
    const QJsonObject copy = storedForm(id);
    QCOMPARE(copy.value("oid").toInt(), 3);
    QCOMPARE(emailFieldIds(copy), QList<int>{1});
    QCOMPARE(copy.value("btn").toString(), QStringLiteral("1,3"));
    QCOMPARE(copy.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    QVERIFY(!copy.contains("subjectFid"));
    QVERIFY(!copy.contains("recipientFid"));
    QCOMPARE(emailFieldIds(storedForm(20)), (QList<int>{1, 99, 5, 6, 7}));
}

void tst_DesignerFormParts::formNameOfProjectFolder_data()
{
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("name");
    QTest::newRow("e-mail, parent folder") << true << "..";
    QTest::newRow("e-mail, attached files") << true << "_files";
    QTest::newRow("balance, parent folder") << false << "..";
    QTest::newRow("balance, resources") << false << "_resource";
}

// A form's prefixed name names its element folder: the e-mail and balance designers refuse one
// of the project's own folders as the list and result designers do, live and on Save.
void tst_DesignerFormParts::formNameOfProjectFolder()
{
    QFETCH(bool, email);
    QFETCH(QString, name);
    sdiObjects *page = email ? openEmail() : openWithForm("Stock");
    QVERIFY(page);
    const int id = page->nextOFId;
    bool refused = false;
    const QString editor = email ? QString(EmailDesigner) : QStringLiteral("modalBalanceForm");
    projectChecks::create(page, email ? 7 : 4, editor, [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        choose(dialog, "boxObj", email ? "Tasks" : "Goods");
        auto *edit = find<QLineEdit>(dialog, "editName");
        retype(find<QLineEdit>(dialog, "editPrefix"), QString());
        retype(edit, name);
        QVERIFY(pinked(edit));
        find<QToolButton>(dialog, "ctrl_Save")->click();
        refused = dialog->isVisible() && pinked(edit);
        retype(edit, "Folder safe");
        QVERIFY(!pinked(edit));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QVERIFY(refused);
    QVERIFY(m_window->FindForm(id));
    QCOMPARE(m_window->FindForm(id)->PrefixedName(), QStringLiteral("Folder safe"));
}

// Edit, then Cancel after panel edits and an added, a moved and a deleted field: the stored
// form and the structure file are as before. A stored account that is not offered shows as
// the empty entry.
void tst_DesignerFormParts::emailFormCancelKeepsStored()
{
    sdiObjects *page = openEmail();
    QVERIFY(page);
    const QJsonObject before = storedForm(20);
    const QString file = DB::GetStructText(folder(Project));
    const auto *stored = dynamic_cast<const omFormEmailNotify *>(m_window->FindForm(20));
    QVERIFY(stored);
    projectChecks::edit(page, 20, EmailDesigner, [&](QDialog *dialog) {
        QCOMPARE(find<QComboBox>(dialog, "boxEmailServer")->currentIndex(), 0);
        QCOMPARE(find<QComboBox>(dialog, "boxEmailServer")->currentText(), QString());
        QCOMPARE(find<MultiBox>(dialog, "visibleTabs")->getCheckedItems(),
                 (QStringList{"Main", "Notes"}));
        QCOMPARE(find<MultiBox>(dialog, "buttonList")->getCheckedItems(),
                 (QStringList{"Create", "Edit"}));
        auto *tools = find<QListWidget>(dialog, "listFields");
        auto *used = find<QListWidget>(dialog, "listUsedFields");
        QCOMPARE(itemTexts(used), (QStringList{"Title", "Sent", "Client", "Summary"}));
        QVERIFY(greyed(tools, "Title"));
        QVERIFY(greyed(tools, "Summary"));
        QVERIFY(!greyed(tools, "Due"));
        clickRow(used, 0);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_StringInListHide"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_StringInFilterHidden"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(dialog, "editStringFilterInitValue"), "open");
        clickRow(used, 2);
        QCOMPARE(find<QLineEdit>(dialog, "editObjInitValue")->text(), QStringLiteral("3"));
        QTest::keyClicks(find<QLineEdit>(dialog, "editObjInitValue"), "9");
        clickRow(used, 1);
        QTest::mouseClick(find<QPushButton>(dialog, "radio_RadioInFilterNo"), Qt::LeftButton);
        doubleClickText(tools, "Due");
        clickRow(used, 0);
        qobject_cast<modalEmailNotifyForm *>(dialog)->dropOnFieldList(used, half(used, 3, true));
        QCOMPARE(itemTexts(used), (QStringList{"Sent", "Client", "Summary", "Title", "Due"}));
        clickRow(used, 0);
        const QPoint at = used->visualItemRect(used->item(0)).center();
        QContextMenuEvent menuClick(QContextMenuEvent::Mouse, at, used->viewport()->mapToGlobal(at));
        QApplication::sendEvent(used->viewport(), &menuClick);
        auto *menu = find<QMenu>(dialog, "fieldMenu");
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        menu->actions().first()->trigger();
        QCOMPARE(itemTexts(used), (QStringList{"Client", "Summary", "Title", "Due"}));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(storedForm(20), before);
    QCOMPARE(DB::GetStructText(folder(Project)), file);
    QCOMPARE(stored->fields.size(), 5);
    QVERIFY(stored->fields.at(0)->inList);
    QCOMPARE(stored->fields.at(0)->filter, 0);
    QCOMPARE(qobject_cast<omFormEmailStringField *>(stored->fields.at(0).data())->initialFilter,
             QString());
    QCOMPARE(stored->fields.at(2)->filter, 1);
    QCOMPARE(qobject_cast<omFormEmailObjField *>(stored->fields.at(3).data())->initialValue,
             QStringLiteral("3"));
}

// A field whose source field is gone stays in the form, and drops land where the user let
// go, counted among the fields shown.
void tst_DesignerFormParts::emailFormGoneFieldKept()
{
    sdiObjects *page = openEmail();
    QVERIFY(page);
    projectChecks::edit(page, 20, EmailDesigner, [&](QDialog *dialog) {
        auto *drops = qobject_cast<modalEmailNotifyForm *>(dialog);
        auto *tools = find<QListWidget>(dialog, "listFields");
        auto *used = find<QListWidget>(dialog, "listUsedFields");
        clickText(tools, "Due");
        drops->dropOnFieldList(tools, half(used, 1, false));
        QCOMPARE(itemTexts(used), (QStringList{"Title", "Due", "Sent", "Client", "Summary"}));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{1, 99, 3, 5, 6, 7}));
        clickRow(used, 4);
        drops->dropOnFieldList(used, half(used, 1, false));
        QCOMPARE(itemTexts(used), (QStringList{"Title", "Summary", "Due", "Sent", "Client"}));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{1, 99, 7, 3, 5, 6}));
        clickRow(used, 0);
        drops->dropOnFieldList(used, QPoint(5, used->visualItemRect(used->item(4)).bottom() + 6));
        QCOMPARE(workingFieldIds(dialog), (QList<int>{99, 7, 3, 5, 6, 1}));
        find<QToolButton>(dialog, "ctrl_Save")->click();
    });
    QCOMPARE(emailFieldIds(storedForm(20)), (QList<int>{99, 7, 3, 5, 6, 1}));
    QCOMPARE(page->selectedFieldName, QStringLiteral("Title"));
}

void tst_DesignerFormParts::emailFieldPanel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QString>("filterHidden");
    QTest::addColumn<QString>("filterEdit");
    QTest::newRow("String") << 1 << "pageString" << "radio_StringInListHide"
                            << "radio_StringInFilterHidden" << "editStringFilterInitValue";
    QTest::newRow("Switch") << 8 << "pageRadio" << "radio_RadioInListHide"
                            << "radio_RadioInFilterHidden" << "editRadioFilterInitValue";
    QTest::newRow("Object") << 10 << "pageObjLink" << "" << "radio_ObjInFilterHidden"
                            << "editObjFilterInitValue";
    QTest::newRow("Composite") << 9 << "pageComposite" << "" << "radio_CompositeInFilterHidden"
                               << "";
    QTest::newRow("Number") << 2 << "pageEmpty" << "" << "" << "";
    QTest::newRow("Date") << 3 << "pageEmpty" << "" << "" << "";
    QTest::newRow("Time") << 5 << "pageEmpty" << "" << "" << "";
}

namespace {
QString emailInitial(const omFormEmailField *field)
{
    if (const auto *text = qobject_cast<const omFormEmailStringField *>(field))
        return text->initialFilter;
    if (const auto *radio = qobject_cast<const omFormEmailRadioField *>(field))
        return radio->initialFilter;
    if (const auto *link = qobject_cast<const omFormEmailObjField *>(field))
        return link->initialFilter;
    return QString();
}

void setEmailInitial(omFormEmailField *field, const QString &value)
{
    if (auto *text = qobject_cast<omFormEmailStringField *>(field))
        text->initialFilter = value;
    else if (auto *radio = qobject_cast<omFormEmailRadioField *>(field))
        radio->initialFilter = value;
    else if (auto *link = qobject_cast<omFormEmailObjField *>(field))
        link->initialFilter = value;
}
} // namespace

// The panel on its own, one row per kind: its page, what loading shows without changing
// anything, and what each control writes.
void tst_DesignerFormParts::emailFieldPanel()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, hide);
    QFETCH(QString, filterHidden);
    QFETCH(QString, filterEdit);
    propFormEmailNotify panel(nullptr, nullptr, nullptr);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    std::unique_ptr<omFormEmailField> field(
        omFormEmailField::createField(Enums::FieldType(type), 4));
    QVERIFY(field);
    field->filter = 1;
    setEmailInitial(field.get(), "pre");
    panel.LoadField(field.get());
    auto *stack = find<QStackedWidget>(&panel, "stackedWidget");
    QCOMPARE(stack->currentWidget()->objectName(), page);
    QCOMPARE(field->filter, 1);
    QVERIFY(field->inList);
    QCOMPARE(emailInitial(field.get()),
             QString(type == 1 || type == 8 || type == 10 ? "pre" : ""));
    // Nothing on a page other than the field's own can be reached.
    for (QPushButton *button : panel.findChildren<QPushButton *>())
        QCOMPARE(button->isVisible(), stack->currentWidget()->isAncestorOf(button));

    if (!hide.isEmpty()) {
        QTest::mouseClick(find<QPushButton>(&panel, hide), Qt::LeftButton);
        QVERIFY(!field->inList);
        panel.LoadField(field.get());
        QVERIFY(find<QPushButton>(&panel, hide)->isChecked());
    }
    if (!filterHidden.isEmpty()) {
        QVERIFY(find<QPushButton>(&panel, filterHidden.replace("Hidden", "Visible"))->isChecked());
        QTest::mouseClick(find<QPushButton>(&panel, filterHidden.replace("Visible", "Hidden")),
                          Qt::LeftButton);
        QCOMPARE(field->filter, 2);
        QTest::mouseClick(find<QPushButton>(&panel, filterHidden.replace("Hidden", "No")),
                          Qt::LeftButton);
        QCOMPARE(field->filter, 0);
    }
    if (!filterEdit.isEmpty()) {
        auto *edit = find<QLineEdit>(&panel, filterEdit);
        QCOMPARE(edit->text(), QStringLiteral("pre"));
        QTest::keyClicks(edit, "x");
        QCOMPARE(emailInitial(field.get()), QStringLiteral("prex"));
    }
    if (auto *link = qobject_cast<omFormEmailObjField *>(field.get())) {
        QTest::keyClicks(find<QLineEdit>(&panel, "editObjInitValue"), "12");
        QCOMPARE(link->initialValue, QStringLiteral("12"));
    }
    panel.LoadEmpty();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageEmpty"));
}

// A Composite field loaded right after a Switch field shows its own page, offers its filter
// and never takes an initial value.
void tst_DesignerFormParts::emailPanelKindSwitch()
{
    propFormEmailNotify panel(nullptr, nullptr, nullptr);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    omFormEmailRadioField sent(5);
    sent.initialFilter = "1";
    omFormEmailCompositeField summary(7);
    panel.LoadField(&sent);
    panel.LoadField(&summary);
    auto *stack = find<QStackedWidget>(&panel, "stackedWidget");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageComposite"));
    QVERIFY(!find<QLineEdit>(&panel, "editCompositeFilterInitValue")->isVisible());
    QVERIFY(!find<QLineEdit>(&panel, "editRadioFilterInitValue")->isVisible());
    QTest::keyClicks(find<QLineEdit>(&panel, "editRadioFilterInitValue"), "0");
    QTest::keyClicks(find<QLineEdit>(&panel, "editCompositeFilterInitValue"), "z");
    QCOMPARE(sent.initialFilter, QStringLiteral("1"));
    QTest::mouseClick(find<QPushButton>(&panel, "radio_CompositeInFilterVisible"), Qt::LeftButton);
    QCOMPARE(summary.filter, 1);
    QCOMPARE(sent.filter, 0);
    const QJsonObject json = summary.ToJsonObject();
    QVERIFY(!json.contains("fini"));
    QVERIFY(!json.contains("ini"));
}

QTEST_MAIN(tst_DesignerFormParts)
#include "tst_designerformparts.moc"
