// The list-form designer over the real main window and a project folder: creating a form
// from the designer's chooser, copying, editing and cancelling, the checks of Save, the
// column list's drops, deletions and menu, and forms over the system object.
#include "core/translator.h"
#include "app/mainwindow.h"
#include "designer/modallinkform.h"
#include "designer/propformlink.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omformlink.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omobject.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "runtime/workwindow.h"
#include "widgets/multibox.h"
#include "windowtesthome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Shop");
// Clients' fields.
constexpr int Name = 1, Sum = 2, Active = 3, Tags = 4, Run = 5, Caption = 6, At = 7;
// Orders' fields.
constexpr int Client = 1, ClientActive = 2, Code = 3;
constexpr int ClientsList = 10, OrdersForm = 11;
// A field Clients no longer has.
constexpr int Gone = 99;

bool pink(const QWidget *widget)
{
    return widget->styleSheet().contains("255, 170, 170");
}

QListWidget *toolbox(QDialog *dialog)
{
    return find<QListWidget>(dialog, "listToolbox");
}

QListWidget *columns(QDialog *dialog)
{
    return find<QListWidget>(dialog, "listFields");
}

QListWidgetItem *toolRow(QDialog *dialog, int fieldId)
{
    QListWidget *tools = toolbox(dialog);
    for (int i = 0; i < tools->count(); ++i)
        if (tools->item(i)->data(Qt::UserRole).toInt() == fieldId)
            return tools->item(i);
    return nullptr;
}

// Double-clicks the toolbox row of the field, as the user adds a column.
void addFromToolbox(QDialog *dialog, int fieldId)
{
    QListWidget *tools = toolbox(dialog);
    const QPoint at = tools->visualItemRect(toolRow(dialog, fieldId)).center();
    QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tools->viewport(), Qt::LeftButton, {}, at);
}

bool grey(QDialog *dialog, int fieldId)
{
    return toolRow(dialog, fieldId)->foreground().color() == QColor("#aaa");
}

QPoint half(QListWidget *list, int row, bool lower)
{
    const QRect rect = list->visualItemRect(list->item(row));
    return QPoint(rect.center().x(), lower ? rect.bottom() - 1 : rect.top() + 1);
}

void selectColumn(QDialog *dialog, int row)
{
    columns(dialog)->clearSelection();
    columns(dialog)->item(row)->setSelected(true);
}

QList<int> columnIds(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

QList<int> columnIds(const omFormLink *form)
{
    QList<int> ids;
    for (const omFormLinkField *column : form->columns)
        ids << column->id;
    return ids;
}

void activate(QDialog *dialog)
{
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
}

void click(QWidget *parent, const QString &button)
{
    QTest::mouseClick(find<QPushButton>(parent, button), Qt::LeftButton);
}

void save(QDialog *dialog)
{
    find<QToolButton>(dialog, "ctrl_Save")->click();
}

const omFormLink *storedForm(MainWindow &window, int id)
{
    return dynamic_cast<const omFormLink *>(window.FindForm(id));
}
} // namespace

class tst_ModalLinkForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createFromChooser();
    void copyForm();
    void copyToAnotherObject();
    void editForm();
    void cancelLeavesEverything_data();
    void cancelLeavesEverything();
    void saveRefusals();
    void columnList();
    void linkToFieldColumn();
    void objectLinkColumn();
    void systemObject();

private:
    // The system object (0: Heading label, Note, Other), Clients (1: Name, Sum number, Active
    // switch, Tags combination, Run executable, Caption label, At time; tabs Main and Calls),
    // Orders (2: Client linking Clients, Client's Active, Code) and the list forms Clients
    // list (10: Name with "a", a column of a deleted field, Active filtered below with "on";
    // Create and Delete; tabs Main and 3, editable Main) and _Orders (11, over Orders, showing
    // Code).
    std::unique_ptr<MainWindow> openShop();
    // Opens the designer's editor of the form (edit or copy) and runs act on it.
    void openEditor(MainWindow &window, sdiObjects *page, int formId, bool copy,
                    const std::function<void(modalLinkForm *)> &act);
    // Opens a new list form from the designer's chooser and runs act on it.
    void createForm(sdiObjects *page, const std::function<void(modalLinkForm *)> &act);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_ModalLinkForm::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_ModalLinkForm::init()
{
    windowTestHome::clear();
}

void tst_ModalLinkForm::cleanup()
{
    windowTestHome::closeDatabase();
}

std::unique_ptr<MainWindow> tst_ModalLinkForm::openShop()
{
    if (!execute(Project, {"CREATE TABLE t0 (f0 INTEGER PRIMARY KEY, f1 TEXT)",
                           "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 TEXT, "
                           "f4 TEXT, f7 TEXT)",
                           "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f3 TEXT)"}))
        return nullptr;
    const QJsonObject system =
        object(0, "~Objects and forms",
               QJsonArray{field(1, 20, "Heading"), field(2, 1, "Note"), field(3, 1, "Other")});
    QJsonObject clients =
        object(1, "Clients",
               QJsonArray{field(Name, 1, "Name"), field(Sum, 2, "Sum"),
                          field(Active, 8, "Active", {{"vl", "on,off"}}),
                          field(Tags, 21, "Tags", {{"vl", "red,green"}}), field(Run, 28, "Run"),
                          field(Caption, 20, "Caption"), field(At, 5, "At")});
    clients.insert("t_d", "Main,Calls");
    const QJsonObject orders = object(2, "Orders",
                                      QJsonArray{field(Client, 10, "Client", {{"oid", 1}}),
                                                 field(ClientActive, 26, "Client's active",
                                                       {{"olfid", Client}, {"fidlo", Active}}),
                                                 field(Code, 1, "Code")});
    const QJsonObject list{
        {"t", 1},
        {"id", ClientsList},
        {"n", "Clients list"},
        {"oid", 1},
        {"btn", "1,4"},
        {"tabs", "1,3"},
        {"etabs", "1"},
        {"FF", QJsonArray{QJsonObject{{"id", Name}, {"t", 1}, {"l", 1}, {"ini", "a"}},
                          QJsonObject{{"id", Gone}, {"t", 1}},
                          QJsonObject{{"id", Active}, {"t", 8}, {"f", 1}, {"fini", "on"}}}}};
    const QJsonObject ordersForm{
        {"t", 1},    {"id", OrdersForm}, {"n", "Orders"},
        {"pr", "_"}, {"oid", 2},         {"FF", QJsonArray{QJsonObject{{"id", Code}, {"t", 1}}}}};
    QJsonObject json = structure(QJsonArray{system, clients, orders}, QJsonArray{list, ordersForm});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,10,11");
    json.insert("OO", objects);
    if (!writeStructure(Project, json))
        return nullptr;
    return openProjectWindow(Project);
}

void tst_ModalLinkForm::openEditor(MainWindow &window, sdiObjects *page, int formId, bool copy,
                                   const std::function<void(modalLinkForm *)> &act)
{
    Q_UNUSED(window)
    auto *list = find<QListWidget>(page, "listObjForm");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == formId)
            list->setCurrentRow(i);
    QCOMPARE(page->selectedOFId, formId);
    bool done = false;
    whenModal("modalLinkForm", [&](QDialog *dialog) {
        activate(dialog);
        act(qobject_cast<modalLinkForm *>(dialog));
        done = true;
    });
    if (copy)
        page->actCopyForm->trigger();
    else
        page->btnOFEdit->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
}

void tst_ModalLinkForm::createForm(sdiObjects *page,
                                   const std::function<void(modalLinkForm *)> &act)
{
    projectChecks::create(page, 1, "modalLinkForm", [&](QDialog *dialog) {
        activate(dialog);
        act(qobject_cast<modalLinkForm *>(dialog));
    });
}

void tst_ModalLinkForm::createFromChooser()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;

    createForm(page, [&](modalLinkForm *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form of link"));
        auto *objects = find<QComboBox>(dialog, "comboObject");
        // Objects of the user's by name, then the system object; no link objects.
        QCOMPARE(objects->itemText(1), QStringLiteral("Clients"));
        QCOMPARE(objects->itemText(objects->count() - 1), QStringLiteral("~Objects and forms"));
        objects->setCurrentIndex(objects->findText("Clients"));
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Clients"));
        QCOMPARE(find<QLineEdit>(dialog, "editPrefix")->text(), QStringLiteral("_"));
        auto *buttons = find<MultiBox>(dialog, "boxButtons");
        QCOMPARE(buttons->getCheckedItems(), (QStringList{"Create", "Edit", "Delete"}));
        const QStringList tabs{"Main", "Calls", "3", "4", "5", "6", "7", "8"};
        QCOMPARE(find<MultiBox>(dialog, "boxVisibleTabs")->getCheckedItems(), tabs);
        QCOMPARE(find<MultiBox>(dialog, "boxEditableTabs")->getCheckedItems(), tabs);
        // Labels, composites' kin and the like are no columns; an executable is listed.
        QCOMPARE(itemTexts(toolbox(dialog)),
                 (QStringList{"Name", "Sum", "Active", "Tags", "Run", "At"}));

        for (const int field : {Name, Active, Tags}) {
            addFromToolbox(dialog, field);
            QVERIFY(grey(dialog, field));
        }
        addFromToolbox(dialog, Name);
        addFromToolbox(dialog, Run);
        QCOMPARE(columnIds(columns(dialog)), (QList<int>{Name, Active, Tags}));
        QVERIFY(!grey(dialog, Run));
        toolbox(dialog)->clearSelection();
        toolRow(dialog, Sum)->setSelected(true);
        dialog->dropOnFieldList(toolbox(dialog), half(columns(dialog), 0, true));
        QCOMPARE(columnIds(columns(dialog)), (QList<int>{Name, Sum, Active, Tags}));
        QCOMPARE(columns(dialog)->selectedItems().first()->text(), QStringLiteral("Sum"));

        selectColumn(dialog, 0);
        QTest::keyClicks(find<QLineEdit>(dialog, "editString_Initial"), "Initial");
        selectColumn(dialog, 2);
        click(dialog, "btnRadio_FilterHidden");
        QTest::keyClicks(find<QLineEdit>(dialog, "editRadio_Initial"), "Initial");
        selectColumn(dialog, 3);
        // The condition counts for a column with a filter.
        click(dialog, "btnCombi_FilterBelow");
        click(dialog, "btnCombi_Or");
        buttons->setCheckedItems({"Create", "Edit"});
        QTest::keyClick(find<QLineEdit>(dialog, "editGroup"), Qt::Key_Return);
        const QPointer<QDialog> closing(dialog);
        QTRY_VERIFY(!closing || !closing->isVisible());
    });
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(page->selectedOFId, id);

    // What the file holds, read back by a new window.
    window.reset();
    windowTestHome::closeDatabase();
    window = openProjectWindow(Project);
    QVERIFY(window);
    const omFormLink *form = storedForm(*window, id);
    QVERIFY(form);
    QCOMPARE(form->PrefixedName(), QStringLiteral("_Clients"));
    QCOMPARE(form->objectId, 1);
    QCOMPARE(columnIds(form), (QList<int>{Name, Sum, Active, Tags}));
    QCOMPARE(form->buttons, (QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Edit}));
    QCOMPARE(form->tabs, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Shown in the menu, with its record count, as the untouched pairs say.
    QVERIFY(form->inMenu);
    QVERIFY(!form->hideRecordCount);
    const auto *name = qobject_cast<omFormLinkStringField *>(form->columns.at(0));
    QVERIFY(name);
    QCOMPARE(name->initialValue, QStringLiteral("Initial"));
    QVERIFY(name->inList);
    const auto *active = qobject_cast<omFormLinkRadioField *>(form->columns.at(2));
    QVERIFY(active);
    QCOMPARE(active->filter, int(Enums::Filter_Hidden));
    QCOMPARE(active->filterInitialValue, QStringLiteral("Initial"));
    const auto *tags = qobject_cast<omFormLinkCombiField *>(form->columns.at(3));
    QVERIFY(tags);
    QCOMPARE(tags->logic, false);
    const QJsonObject stored = projectChecks::storedStructure(Project);
    for (const QJsonValue &value : stored.value("VF").toArray()) {
        const QJsonObject element = value.toObject();
        if (element.value("id").toInt() != id)
            continue;
        const QJsonArray ff = element.value("FF").toArray();
        QCOMPARE(ff.at(0).toObject().value("ini").toString(), QStringLiteral("Initial"));
        QCOMPARE(ff.at(2).toObject().value("f").toInt(), 2);
        QCOMPARE(ff.at(3).toObject().value("logic").toBool(true), false);
    }

    // The engine lists the form's records.
    QSqlQuery insert(*window->GetDB(false));
    QVERIFY(insert.exec("INSERT INTO t1 (f0, f1) VALUES (5, 'Ann')"));
    window->openSdiForm(id, -1, QString(), false);
    auto *view = window->findChild<workWindow *>(QStringLiteral("viewForm_%1").arg(id));
    QVERIFY(view);
    QTRY_COMPARE(view->CurrentRecordId(), 5);
}

void tst_ModalLinkForm::copyForm()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    QString proposed;
    bool takenRefused = false;
    openEditor(*window, page, ClientsList, true, [&](modalLinkForm *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        proposed = name->text();
        QVERIFY(find<QComboBox>(dialog, "comboObject")->isEnabled());
        QCOMPARE(columnIds(columns(dialog)), (QList<int>{Name, Active}));
        // The source keeps its name.
        name->setText("Clients list");
        save(dialog);
        takenRefused = dialog->isVisible() && pink(name);
        name->setText(proposed);
        save(dialog);
    });
    QVERIFY(takenRefused);
    QCOMPARE(proposed, QStringLiteral("Clients list - copy"));
    QCOMPARE(page->nextOFId, id + 1);
    const omFormLink *copy = storedForm(*window, id);
    const omFormLink *source = storedForm(*window, ClientsList);
    QVERIFY(copy && source);
    QCOMPARE(copy->name, proposed);
    QCOMPARE(columnIds(copy), (QList<int>{Name, Active}));
    QCOMPARE(copy->buttons, (QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Delete}));
    QCOMPARE(copy->tabs, (QList<int>{1, 3}));
    QCOMPARE(copy->editTabs, QList<int>{1});
    QVERIFY(copy->columns.first() != source->columns.first());
    QCOMPARE(source->name, QStringLiteral("Clients list"));
    QCOMPARE(page->formList.size(), 3);
}

// A copy made for another object starts as a new form does for what belongs to the object:
// no columns, and every tab of the new object shown and editable; its buttons stay.
void tst_ModalLinkForm::copyToAnotherObject()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    openEditor(*window, page, ClientsList, true, [&](modalLinkForm *dialog) {
        auto *objects = find<QComboBox>(dialog, "comboObject");
        QTest::mouseClick(objects, Qt::LeftButton);
        QTest::keyClick(objects, Qt::Key_Down);
        QTest::keyClick(objects, Qt::Key_Return);
        QTRY_COMPARE(objects->currentText(), QStringLiteral("Orders"));
        QCOMPARE(columns(dialog)->count(), 0);
        QVERIFY(dialog->WorkingForm().columns.isEmpty());
        QCOMPARE(find<MultiBox>(dialog, "boxVisibleTabs")->getCheckedRows().size(), 8);
        QCOMPARE(find<MultiBox>(dialog, "boxEditableTabs")->getCheckedRows().size(), 8);
        QCOMPARE(find<MultiBox>(dialog, "boxButtons")->getCheckedItems(),
                 (QStringList{"Create", "Delete"}));
        addFromToolbox(dialog, Code);
        save(dialog);
    });
    const omFormLink *copy = storedForm(*window, id);
    QVERIFY(copy);
    QCOMPARE(copy->objectId, 2);
    QCOMPARE(columnIds(copy), QList<int>{Code});
    QCOMPARE(copy->tabs, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(copy->editTabs, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(copy->buttons, (QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Delete}));
    QCOMPARE(columnIds(storedForm(*window, ClientsList)), (QList<int>{Name, Gone, Active}));
}

void tst_ModalLinkForm::editForm()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int next = page->nextOFId;
    openEditor(*window, page, OrdersForm, false, [&](modalLinkForm *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "comboObject")->isEnabled());
        QCOMPARE(find<QComboBox>(dialog, "comboObject")->currentText(), QStringLiteral("Orders"));
        // Without the prefix the kept name is the object's: the two would share one folder.
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        prefix->selectAll();
        QTest::keyClick(prefix, Qt::Key_Backspace);
        QVERIFY(pink(name));
        save(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(pink(name));
        QCOMPARE(storedForm(*window, OrdersForm)->PrefixedName(), QStringLiteral("_Orders"));
        QTest::keyClicks(prefix, "x");
        QVERIFY(!pink(name));
        save(dialog);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(page->nextOFId, next);
    const omFormLink *form = storedForm(*window, OrdersForm);
    QCOMPARE(form->PrefixedName(), QStringLiteral("xOrders"));
    QStringList storedNames;
    const QJsonArray forms =
        QJsonDocument::fromJson(DB::GetStructText(folder(Project)).toUtf8()).object().value("VF").toArray();
    for (const QJsonValue &stored : forms)
        storedNames << stored.toObject().value("pr").toString() + stored.toObject().value("n").toString();
    QCOMPARE(storedNames, (QStringList{"Clients list", "xOrders"}));
    QCOMPARE(columnIds(form), QList<int>{Code});
    QVERIFY(form->inMenu);
    QVERIFY(!form->hideRecordCount);
}

void tst_ModalLinkForm::cancelLeavesEverything_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("new") << 0;
    QTest::newRow("edit") << 1;
    QTest::newRow("copy") << 2;
}

void tst_ModalLinkForm::cancelLeavesEverything()
{
    QFETCH(int, mode);
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    const int next = page->nextOFId;
    const auto change = [](modalLinkForm *dialog) {
        if (columns(dialog)->count() == 0) {
            auto *objects = find<QComboBox>(dialog, "comboObject");
            objects->setCurrentIndex(objects->findText("Clients"));
            addFromToolbox(dialog, Name);
            addFromToolbox(dialog, Active);
        }
        selectColumn(dialog, 0);
        auto *initial = find<QLineEdit>(dialog, "editString_Initial");
        QTest::keyClicks(initial, "zz");
        click(dialog, "btnString_Hide");
        selectColumn(dialog, 1);
        click(dialog, "btnRadio_FilterNo");
        selectColumn(dialog, 0);
        dialog->deleteField();
        QCOMPARE(columns(dialog)->count(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
    if (mode == 0)
        createForm(page, change);
    else
        openEditor(*window, page, ClientsList, mode == 2, change);

    QCOMPARE(page->nextOFId, next);
    QCOMPARE(page->formList.size(), 2);
    QCOMPARE(DB::GetStructText(folder(Project)), before);
    const omFormLink *form = storedForm(*window, ClientsList);
    QCOMPARE(columnIds(form), (QList<int>{Name, Gone, Active}));
    QCOMPARE(static_cast<omFormLinkStringField *>(form->columns.at(0))->initialValue,
             QStringLiteral("a"));
    QVERIFY(form->columns.at(0)->inList);
    QCOMPARE(form->columns.at(2)->filter, int(Enums::Filter_Below));
}

void tst_ModalLinkForm::saveRefusals()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    createForm(page, [&](modalLinkForm *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *objects = find<QComboBox>(dialog, "comboObject");
        auto *list = columns(dialog);
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        QTest::keyClicks(prefix, "a|b<c>d(e)f=g\"h&i.j+k-lmnop");
        QCOMPARE(prefix->text(), QStringLiteral("abcdefghij"));
        prefix->clear();
        QTest::keyClicks(name, "a|b<c>d(e)f=g\"h&i:j*k?l\\m/n[o]p.q+r-s");
        QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnop.q+r-s"));
        name->clear();
        save(dialog);
        QVERIFY(pink(name));
        QVERIFY(name->hasFocus());
        // Names an object or form has, and names that would make the templates folder the
        // project folder or its parent.
        for (const QString &taken : QStringList{"Clients", ".", ".."}) {
            name->setText(taken);
            save(dialog);
            QVERIFY2(pink(name) && dialog->isVisible(), qPrintable(taken));
        }
        name->clear();
        QTest::keyClicks(name, "Orders");
        QVERIFY(pink(name));
        name->clear();
        QTest::keyClicks(name, "Order");
        QVERIFY(!pink(name));
        name->setText("Orders");
        QTest::keyClicks(find<QLineEdit>(dialog, "editPrefix"), "_");
        QVERIFY(pink(name));
        find<QLineEdit>(dialog, "editPrefix")->clear();
        name->clear();
        QTest::keyClicks(name, "clients");
        QVERIFY(!pink(name));
        save(dialog);
        QVERIFY(pink(objects));
        QVERIFY(dialog->isVisible());

        objects->setCurrentIndex(objects->findText("Clients"));
        QVERIFY(!pink(objects));
        QCOMPARE(name->text(), QStringLiteral("clients"));
        save(dialog);
        QVERIFY(pink(list));
        QVERIFY(dialog->isVisible());
        addFromToolbox(dialog, Name);
        QVERIFY(!pink(list));
        save(dialog);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(storedForm(*window, id)->name, QStringLiteral("clients"));
}

void tst_ModalLinkForm::columnList()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    // The designer hands on the column last selected in it.
    find<QListWidget>(page, "listObjForm")->setCurrentRow(2);
    find<QListWidget>(page, "listFormLink_FieldsList")->setCurrentRow(1);
    QCOMPARE(page->selectedFieldName, QStringLiteral("Active"));
    openEditor(*window, page, ClientsList, false, [&](modalLinkForm *dialog) {
        QListWidget *list = columns(dialog);
        // The column without its field is dropped, so that rows and columns stay in step.
        QCOMPARE(columnIds(list), (QList<int>{Name, Active}));
        QCOMPARE(columnIds(&dialog->WorkingForm()), (QList<int>{Name, Active}));
        QVERIFY(grey(dialog, Name) && grey(dialog, Active) && !grey(dialog, Sum));
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Active"));
        QCOMPARE(dialog->Panel()->CurrentPage(), int(propFormLink::PageRadio));
        // The panel shows only with a selected column.
        list->clearSelection();
        QVERIFY(dialog->Panel()->isHidden());
        selectColumn(dialog, 0);
        QVERIFY(!dialog->Panel()->isHidden());
        QCOMPARE(dialog->Panel()->CurrentPage(), int(propFormLink::PageString));

        toolbox(dialog)->clearSelection();
        toolRow(dialog, Sum)->setSelected(true);
        dialog->dropOnFieldList(toolbox(dialog), half(list, 1, false));
        QCOMPARE(columnIds(list), (QList<int>{Name, Sum, Active}));
        toolRow(dialog, Tags)->setSelected(true);
        toolbox(dialog)->clearSelection();
        toolRow(dialog, Tags)->setSelected(true);
        dialog->dropOnFieldList(toolbox(dialog), QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(columnIds(list), (QList<int>{Name, Sum, Active, Tags}));
        toolbox(dialog)->clearSelection();
        toolRow(dialog, At)->setSelected(true);
        dialog->dropOnFieldList(dialog, half(list, 0, false));
        QCOMPARE(list->count(), 4);
        // The first column dropped on the lower half of the third row lands after it.
        toolbox(dialog)->clearSelection();
        selectColumn(dialog, 0);
        dialog->dropOnFieldList(list, half(list, 2, true));
        QCOMPARE(columnIds(list), (QList<int>{Sum, Active, Name, Tags}));
        QCOMPARE(columnIds(&dialog->WorkingForm()), (QList<int>{Sum, Active, Name, Tags}));
        dialog->dropOnFieldList(list, half(list, 2, false));
        QCOMPARE(columnIds(list), (QList<int>{Sum, Active, Name, Tags}));
        dialog->dropOnFieldList(list, half(list, 0, false));
        QCOMPARE(columnIds(list), (QList<int>{Name, Sum, Active, Tags}));
        dialog->dropOnFieldList(list, QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(columnIds(list), (QList<int>{Sum, Active, Tags, Name}));
        QCOMPARE(columnIds(&dialog->WorkingForm()), (QList<int>{Sum, Active, Tags, Name}));

        // The menu opens only over a row.
        auto *menu = find<QMenu>(dialog, "fieldMenu");
        dialog->fieldContextMenu(QPoint(5, list->viewport()->height() - 2));
        QVERIFY(!menu->isVisible());
        dialog->fieldContextMenu(half(list, 1, false));
        QTRY_VERIFY(menu->isVisible());
        menu->close();

        selectColumn(dialog, 1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(columnIds(list), (QList<int>{Sum, Tags, Name}));
        QCOMPARE(columnIds(&dialog->WorkingForm()), (QList<int>{Sum, Tags, Name}));
        QVERIFY(!grey(dialog, Active));
        save(dialog);
    });
    QCOMPARE(columnIds(storedForm(*window, ClientsList)), (QList<int>{Sum, Tags, Name}));
}

void tst_ModalLinkForm::linkToFieldColumn()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    createForm(page, [&](modalLinkForm *dialog) {
        auto *objects = find<QComboBox>(dialog, "comboObject");
        objects->setCurrentIndex(objects->findText("Orders"));
        // The proposed _Orders is taken by a form.
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Orders"));
        find<QLineEdit>(dialog, "editName")->setText("Orders view");
        addFromToolbox(dialog, ClientActive);
        const auto *outer =
            qobject_cast<omFormLinkFLinkField *>(dialog->WorkingForm().columns.first());
        QVERIFY(outer);
        QVERIFY(outer->InnerField());
        QCOMPARE(int(outer->InnerField()->type), int(Enums::FT_Switch));
        QCOMPARE(dialog->Panel()->CurrentPage(), int(propFormLink::PageRadio));
        // The row of four filter buttons is not squeezed at the dialog's first size.
        for (const char *name : {"btnRadio_FilterBelow", "btnRadio_FilterTab",
                                 "btnRadio_FilterHidden", "btnRadio_FilterNo"}) {
            const auto *button = find<QPushButton>(dialog, name);
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3 in a dialog %4 wide")
                                    .arg(name)
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())
                                    .arg(dialog->width())));
        }
        click(dialog, "btnRadio_FilterHidden");
        QCOMPARE(outer->InnerField()->filter, int(Enums::Filter_Hidden));
        QCOMPARE(outer->filter, int(Enums::Filter_No));
        save(dialog);
    });
    const omFormLink *form = storedForm(*window, id);
    QVERIFY(form);
    const auto *outer = qobject_cast<omFormLinkFLinkField *>(form->columns.first());
    QVERIFY(outer && outer->InnerField());
    QCOMPARE(outer->InnerField()->filter, int(Enums::Filter_Hidden));
}

void tst_ModalLinkForm::objectLinkColumn()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    createForm(page, [&](modalLinkForm *dialog) {
        auto *objects = find<QComboBox>(dialog, "comboObject");
        objects->setCurrentIndex(objects->findText("Orders"));
        find<QLineEdit>(dialog, "editName")->setText("Orders view");
        addFromToolbox(dialog, Client);
        QCOMPARE(dialog->Panel()->CurrentPage(), int(propFormLink::PageObjLink));
        // The linked object's forms, then the object itself.
        auto *jump = find<QComboBox>(dialog, "boxObjLink_Goto");
        QStringList targets;
        for (int i = 0; i < jump->count(); ++i)
            targets << jump->itemText(i) + "=" + jump->itemData(i).toString();
        QCOMPARE(targets, (QStringList{"=-1", "Clients list=10", "Clients=1"}));
        jump->setCurrentIndex(1);
        QTest::keyClicks(find<QLineEdit>(dialog, "editObjLink_Initial"), "[~User.Name]");

        auto *filterLine = find<QLineEdit>(dialog, "editObjLink_FilterInitial");
        QVERIFY(!filterLine->isEnabled());
        click(dialog, "btnObjLink_FilterBelow");
        QVERIFY(filterLine->isEnabled());
        QCOMPARE(filterLine->placeholderText(), QStringLiteral("initial value of the filter"));
        QTest::keyClicks(filterLine, "Ann");
        click(dialog, "btnObjLink_EmptyApply");
        click(dialog, "btnObjLink_FilterNo");
        QVERIFY(filterLine->placeholderText().isEmpty());
        QVERIFY(!filterLine->isEnabled());
        QVERIFY(!find<QPushButton>(dialog, "btnObjLink_EmptyApply")->isEnabled());
        const auto *column =
            qobject_cast<omFormLinkObjField *>(dialog->WorkingForm().columns.first());
        QCOMPARE(column->filterInitialValue, QStringLiteral("Ann"));
        QVERIFY(column->filterEmpty);
        click(dialog, "btnObjLink_FilterTab");
        save(dialog);
    });
    const omFormLink *form = storedForm(*window, id);
    QVERIFY(form);
    const auto *column = qobject_cast<omFormLinkObjField *>(form->columns.first());
    QVERIFY(column);
    QCOMPARE(column->gotoId, ClientsList);
    QCOMPARE(column->initialValue, QStringLiteral("[~User.Name]"));
    QCOMPARE(column->filter, int(Enums::Filter_Tab));
    QCOMPARE(column->filterInitialValue, QStringLiteral("Ann"));
    QVERIFY(column->filterEmpty);

    // Opened again, the stored target is chosen.
    openEditor(*window, page, id, false, [&](modalLinkForm *dialog) {
        selectColumn(dialog, 0);
        QCOMPARE(find<QComboBox>(dialog, "boxObjLink_Goto")->currentText(),
                 QStringLiteral("Clients list"));
        QCOMPARE(find<QLineEdit>(dialog, "editObjLink_FilterInitial")->text(),
                 QStringLiteral("Ann"));
        QVERIFY(find<QPushButton>(dialog, "btnObjLink_EmptyApply")->isChecked());
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
}

void tst_ModalLinkForm::systemObject()
{
    auto window = openShop();
    QVERIFY(window);
    sdiObjects *page = showDesigner(*window);
    QVERIFY(page);
    const int id = page->nextOFId;
    createForm(page, [&](modalLinkForm *dialog) {
        auto *objects = find<QComboBox>(dialog, "comboObject");
        objects->setCurrentIndex(objects->count() - 1);
        QCOMPARE(itemTexts(toolbox(dialog)), (QStringList{"Note", "Other"}));
        QCOMPARE(itemTexts(columns(dialog)), QStringList{"Note"});
        selectColumn(dialog, 0);
        dialog->deleteField();
        QCOMPARE(columns(dialog)->count(), 1);
        addFromToolbox(dialog, 3);
        selectColumn(dialog, 0);
        dialog->deleteField();
        QCOMPARE(itemTexts(columns(dialog)), QStringList{"Other"});
        save(dialog);
    });
    const omFormLink *form = storedForm(*window, id);
    QVERIFY(form);
    QCOMPARE(form->objectId, 0);
    QCOMPARE(form->tabs, QList<int>{1});
    QCOMPARE(form->editTabs, QList<int>{});

    // Opened again, it keeps its one column.
    openEditor(*window, page, id, false, [&](modalLinkForm *dialog) {
        QCOMPARE(itemTexts(columns(dialog)), QStringList{"Other"});
        QCOMPARE(columnIds(&dialog->WorkingForm()), QList<int>{3});
        save(dialog);
    });
    QCOMPARE(columnIds(storedForm(*window, id)), QList<int>{3});
}

QTEST_MAIN(tst_ModalLinkForm)
#include "tst_modallinkform.moc"
