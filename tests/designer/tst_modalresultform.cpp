// The result-form designer over the real main window and a project folder: its field property
// panel for every kind of field, creating a form from the designer's chooser, the checks of
// Save, the toolbox and the field list, editing, cancelling and copying.
#include "core/translator.h"
#include "designer/modalresultform.h"
#include "designer/propformresult.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "pagehelpers.h"
#include "projectchecks.h"
#include "runtime/arealistbase.h"
#include "runtime/avlistresult.h"
#include "widgets/multibox.h"
#include "windowtest.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Shop");
// Clients' fields.
constexpr int Name = 1, Sum = 2, Active = 3, Tags = 4, Note = 5, At = 6, Doc = 7, Since = 8,
              Score = 9;
// Orders' fields.
constexpr int Client = 1, ClientActive = 2, Code = 3, Amount = 4;
constexpr int ClientsList = 10, ClientsSums = 11, OrderSums = 12;

void makeProject()
{
    QVERIFY(execute(Project,
                    {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 TEXT, f4 TEXT, "
                     "f5 TEXT, f6 TEXT, f8 INTEGER, f9 REAL)",
                     "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 INTEGER, f3 TEXT, f4 REAL)"}));
    QJsonObject clients = object(
        1, "Clients",
        QJsonArray{field(Name, 1, "Name"), field(Sum, 2, "Sum"),
                   field(Active, 8, "Active", {{"vl", "on,off"}}),
                   field(Tags, 21, "Tags", {{"vl", "red,green"}}), field(Note, 4, "Note"),
                   field(At, 5, "At"), field(Doc, 22, "Doc"), field(Since, 3, "Since"),
                   field(Score, 24, "Score"), field(10, 20, "Heading")});
    clients.insert("t_d", "Main,Calls");
    QJsonObject orders = object(
        2, "Orders",
        QJsonArray{field(Client, 10, "Client", {{"oid", 1}}),
                   field(ClientActive, 26, "Client's active",
                         {{"olfid", Client}, {"fidlo", Active}}),
                   field(Code, 1, "Code"), field(Amount, 2, "Amount")});
    // Two tabs of one title.
    orders.insert("t_d", "Same,Same");
    const QJsonObject list{{"t", 1},
                           {"id", ClientsList},
                           {"n", "Clients list"},
                           {"oid", 1},
                           {"FF", QJsonArray{QJsonObject{{"id", Name}, {"t", 1}}}}};
    const QJsonObject sums{
        {"t", 2},
        {"id", ClientsSums},
        {"n", "Clients sums"},
        {"oid", 1},
        {"btn", "1,4"},
        {"etabs", "2"},
        {"FF", QJsonArray{QJsonObject{{"id", Name}, {"t", 1}, {"l", 1}},
                          QJsonObject{{"id", 99}, {"t", 1}, {"l", 1}},
                          QJsonObject{{"id", Sum},
                                      {"t", 2},
                                      {"l", 1},
                                      {"f", 1},
                                      {"fini1_t", 3},
                                      {"fini1_v", 5},
                                      {"tot", 1}}}},
        {"RF", QJsonObject{{"nrfid", 1}, {"rt", 2}, {"pcf", "[Name]!=0"}, {"RL", QJsonArray()}}}};
    const QJsonObject orderSums{
        {"t", 2},
        {"id", OrderSums},
        {"n", "Clients sums"},
        {"pr", "_"},
        {"oid", 2},
        {"etabs", "2"},
        {"FF", QJsonArray{QJsonObject{{"id", Code}, {"t", 1}, {"l", 1}}}},
        {"RF", QJsonObject{{"nrfid", 1}, {"rt", 1}, {"RL", QJsonArray()}}}};
    QJsonObject json = structure(QJsonArray{clients, orders}, QJsonArray{list, sums, orderSums});
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,10,11,12");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
}

bool pink(const QWidget *widget)
{
    return widget->styleSheet().contains("255, 170, 170");
}

QListWidget *toolbox(QDialog *dialog)
{
    return find<QListWidget>(dialog, "listFields");
}

QListWidget *used(QDialog *dialog)
{
    return find<QListWidget>(dialog, "listUsedFields");
}

QListWidgetItem *toolRow(QDialog *dialog, int fieldId)
{
    QListWidget *tools = toolbox(dialog);
    for (int i = 0; i < tools->count(); ++i)
        if (tools->item(i)->data(Qt::UserRole).toInt() == fieldId)
            return tools->item(i);
    return nullptr;
}

// Double-clicks the toolbox row of the field, as the user adds a field.
void addFromToolbox(QDialog *dialog, int fieldId)
{
    QListWidget *tools = toolbox(dialog);
    const QPoint at = tools->visualItemRect(toolRow(dialog, fieldId)).center();
    QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tools->viewport(), Qt::LeftButton, {}, at);
}

void selectTool(QDialog *dialog, int fieldId)
{
    toolbox(dialog)->clearSelection();
    toolRow(dialog, fieldId)->setSelected(true);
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

void selectRow(QDialog *dialog, int row)
{
    used(dialog)->clearSelection();
    used(dialog)->item(row)->setSelected(true);
}

QList<int> rowIds(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

QList<int> fieldIds(const omFormRes &form)
{
    QList<int> ids;
    for (const QSharedPointer<omFormResField> &field : form.fields)
        ids << field->id;
    return ids;
}

void click(QWidget *parent, const QString &button)
{
    auto *target = find<QPushButton>(parent, button);
    QVERIFY2(target, qPrintable(button));
    QTest::mouseClick(target, Qt::LeftButton);
}

void save(QDialog *dialog)
{
    find<QToolButton>(dialog, "ctrl_Save")->click();
}

QJsonObject storedForm(int id)
{
    for (const QJsonValue &value : projectChecks::storedStructure(Project).value("VF").toArray())
        if (value.toObject().value("id").toInt() == id)
            return value.toObject();
    return QJsonObject();
}

QJsonArray fieldsJson(const omFormRes *form)
{
    QJsonArray all;
    for (const QSharedPointer<omFormResField> &field : form->fields)
        all.append(field->ToJsonObject());
    return all;
}

// A drag of another program's list entering and dropping at pos.
void strangerDrop(QWidget *viewport, const QPoint &pos)
{
    QListWidget other;
    other.addItem("Stranger");
    const std::unique_ptr<QMimeData> data(other.model()->mimeData({other.model()->index(0, 0)}));
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
}
} // namespace

class tst_ModalResultForm : public windowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void panelLoadsWithoutWriting_data();
    void panelLoadsWithoutWriting();
    void panelNumberChoices();
    void panelGotoTargets();
    void createFromDesigner();
    void saveRefusals();
    void toolboxAndDrops();
    void editCancelThenSave();
    void copyForm();

private:
    sdiObjects *designer();
    // Opens the designer's editor of the form (edit or copy) and runs act on it.
    void openEditor(int formId, bool copy, const std::function<void(modalResultForm *)> &act);
    void createForm(const std::function<void(modalResultForm *)> &act);

    std::unique_ptr<Translator> m_translator;
    sdiObjects *m_page = nullptr;
};

void tst_ModalResultForm::initTestCase()
{
    setUpOnce();
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
}

void tst_ModalResultForm::init()
{
    openFresh(Project, makeProject);
    // Shown once: showing it again refills its lists.
    m_page = showDesigner(*m_window);
    QVERIFY(m_page);
}

void tst_ModalResultForm::cleanup()
{
    closeWindow();
}

sdiObjects *tst_ModalResultForm::designer()
{
    return m_page;
}

void tst_ModalResultForm::openEditor(int formId, bool copy,
                                     const std::function<void(modalResultForm *)> &act)
{
    sdiObjects *page = designer();
    QVERIFY(page);
    auto *list = find<QListWidget>(page, "listObjForm");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == formId)
            list->setCurrentRow(i);
    QCOMPARE(page->selectedOFId, formId);
    bool done = false;
    whenModal("modalResultForm", [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(qobject_cast<modalResultForm *>(dialog));
        done = true;
    });
    if (copy)
        page->actCopyForm->trigger();
    else
        page->btnOFEdit->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(!page->dialogOpen);
}

void tst_ModalResultForm::createForm(const std::function<void(modalResultForm *)> &act)
{
    sdiObjects *page = designer();
    QVERIFY(page);
    projectChecks::create(page, 3, "modalResultForm", [&](QDialog *dialog) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(qobject_cast<modalResultForm *>(dialog));
    });
}

void tst_ModalResultForm::panelLoadsWithoutWriting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<int>("page");
    const QJsonObject plain{{"l", 1}};
    QTest::newRow("string") << 1 << Name << 1 << QJsonObject{{"f", 3}} << 1;
    QTest::newRow("number") << 2 << Sum << 1
                            << QJsonObject{{"l", 1},   {"f", 1},        {"fini1_t", 3},
                                           {"fini1_v", 42}, {"tot", 2},  {"fini2_t", -1},
                                           {"fini2_v", 7}}
                            << 2;
    QTest::newRow("date") << 3 << Since << 1 << plain << 3;
    QTest::newRow("switch") << 8 << Active << 1 << QJsonObject{{"f", 2}, {"fini", "on"}} << 4;
    QTest::newRow("combination") << 21 << Tags << 1 << QJsonObject{{"l", 1}, {"fini", "red"}}
                                 << 5;
    QTest::newRow("object") << 10 << Client << 2
                            << QJsonObject{{"f", 3}, {"fini", "Ann"}, {"goto", ClientsSums}} << 6;
    QTest::newRow("calculation") << 24 << Score << 1 << QJsonObject{{"tot", 1}} << 7;
    QTest::newRow("composite") << 9 << 20 << 1 << QJsonObject{{"f", 1}} << 8;
    QTest::newRow("link to a switch") << 26 << ClientActive << 2
                                      << QJsonObject{{"l", 1}, {"f", 1}, {"fini", "off"}} << 4;
    QTest::newRow("text") << 4 << Note << 1 << plain << 0;
    QTest::newRow("time") << 5 << At << 1 << plain << 0;
    QTest::newRow("file") << 22 << Doc << 1 << plain << 0;
}

void tst_ModalResultForm::panelLoadsWithoutWriting()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, objectId);
    QFETCH(QJsonObject, json);
    QFETCH(int, page);
    sdiObjects *structure = designer();
    QVERIFY(structure);
    omFormRes form(50, "Probe", objectId);
    std::unique_ptr<omFormResField> field(
        type == Enums::FT_FieldLink
            ? omFormResFLinkField::createElementField(type, id, Enums::FT_Switch)
            : omFormResField::createField(Enums::FormFieldType(type), id));
    if (!field)
        field = std::make_unique<omFormResField>(Enums::FormFieldType(type));
    field->id = id;
    omFormResField *shown = field.get();
    if (auto *link = qobject_cast<omFormResFLinkField *>(field.get())) {
        shown = link->InnerField();
        QVERIFY(shown);
        shown->LoadJson(json);
    } else {
        field->LoadJson(json);
    }
    const QJsonObject before = field->ToJsonObject();

    propFormResult panel(nullptr, structure, &form);
    panel.resize(500, 300);
    panel.show();
    panel.LoadField(field.get());
    QCOMPARE(panel.CurrentPage(), page);
    QCOMPARE(field->ToJsonObject(), before);
    if (page == propFormResult::PageEmpty)
        return;
    // Every edit goes to the field shown: the inner one of a Link-to-field field.
    QCOMPARE(panel.CurrentField(), shown);
    const QString kind = QStringList{"", "String", "Number", "Date", "Radio", "Combi", "Obj",
                                     "Calc", "Composite"}
                             .at(page);
    QCOMPARE(find<QPushButton>(&panel, "btn" + kind + "Show")->isChecked(), shown->inList);
    if (type == Enums::FT_Number) {
        QVERIFY(find<QPushButton>(&panel, "btnNumberFilterBelow")->isChecked());
        QVERIFY(find<QPushButton>(&panel, "btnNumberTotalRow")->isChecked());
        QCOMPARE(find<QComboBox>(&panel, "boxNumberCondFirst")->currentText(), QStringLiteral("<"));
        QCOMPARE(find<QSpinBox>(&panel, "spinNumberFirst")->value(), 42);
        QVERIFY(find<QSpinBox>(&panel, "spinNumberFirst")->isEnabled());
    } else if (type == Enums::FT_Object) {
        QVERIFY(find<QPushButton>(&panel, "btnObjFilterTab")->isChecked());
        QCOMPARE(find<QLineEdit>(&panel, "editObjFilterInitValue")->text(), QStringLiteral("Ann"));
        QCOMPARE(find<QComboBox>(&panel, "boxObjGoto")->currentText(),
                 QStringLiteral("Clients sums"));
    } else if (type == Enums::FT_Switch) {
        QVERIFY(find<QPushButton>(&panel, "btnRadioFilterHidden")->isChecked());
        QCOMPARE(find<QLineEdit>(&panel, "editRadioInitialFilter")->text(), QStringLiteral("on"));
        QVERIFY(find<QLineEdit>(&panel, "editRadioInitialFilter")->isEnabled());
    } else if (type == Enums::FT_Combination) {
        QVERIFY(find<QPushButton>(&panel, "btnCombiFilterNo")->isChecked());
        QVERIFY(!find<QLineEdit>(&panel, "editCombiInitialFilter")->isEnabled());
    } else if (type == Enums::FT_Calculation) {
        QVERIFY(find<QPushButton>(&panel, "btnCalcTotalBottom")->isChecked());
    } else if (type == Enums::FT_FieldLink) {
        // Edits reach the inner field, which the stored element is written from.
        click(&panel, "btnRadioFilterTab");
        QCOMPARE(shown->filter, int(Enums::Filter_Tab));
        QCOMPARE(field->ToJsonObject().value("f").toInt(), int(Enums::Filter_Tab));
        QCOMPARE(field->ToJsonObject().value("it").toInt(), int(Enums::FT_Switch));
    }

    // Every row label of every page starts the controls at one column.
    QLabel probe(QStringLiteral("Initial value.."));
    probe.setFont(QApplication::font());
    probe.adjustSize();
    int labels = 0;
    for (const QLabel *label : panel.findChildren<QLabel *>()) {
        if (label->accessibleDescription() != QLatin1String("fix"))
            continue;
        ++labels;
        QCOMPARE(label->minimumWidth(), probe.width());
        QCOMPARE(label->maximumWidth(), probe.width());
    }
    QCOMPARE(labels, 23);
}

void tst_ModalResultForm::panelNumberChoices()
{
    sdiObjects *structure = designer();
    QVERIFY(structure);
    omFormRes form(50, "Probe", 1);
    std::unique_ptr<omFormResField> field(omFormResField::createField(Enums::FT_Number, Sum));
    auto *number = static_cast<omFormResNumericField *>(field.get());
    propFormResult panel(nullptr, structure, &form);
    panel.resize(600, 300);
    panel.show();
    panel.LoadField(field.get());

    auto *first = find<QComboBox>(&panel, "boxNumberCondFirst");
    auto *second = find<QComboBox>(&panel, "boxNumberCondSecond");
    auto *value = find<QSpinBox>(&panel, "spinNumberFirst");
    const QList<QWidget *> row{find<QLabel>(&panel, "labelNumberFilterInitial"),
                               find<QLabel>(&panel, "labelNumberAnd"),
                               first,
                               second,
                               value,
                               find<QSpinBox>(&panel, "spinNumberSecond")};
    QVERIFY(find<QPushButton>(&panel, "btnNumberShow")->isChecked());
    QVERIFY(find<QPushButton>(&panel, "btnNumberTotalNo")->isChecked());
    QVERIFY(find<QPushButton>(&panel, "btnNumberFilterNo")->isChecked());
    for (const QWidget *widget : row)
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QCOMPARE(first->currentData().toInt(), -1);
    QCOMPARE(second->currentData().toInt(), -1);
    QCOMPARE(value->minimum(), -2147483647);
    QCOMPARE(value->maximum(), 2147483647);

    // "below" opens the whole row, the value boxes too.
    click(&panel, "btnNumberFilterBelow");
    QCOMPARE(number->filter, int(Enums::Filter_Below));
    for (const QWidget *widget : row)
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));

    first->setCurrentIndex(first->findText(">="));
    QCOMPARE(number->filterCond1, int(Enums::Op_GreaterEqual));
    QVERIFY(value->isEnabled());
    const int narrow = value->width();
    value->selectAll();
    QTest::keyClicks(value, "123456");
    QCOMPARE(number->filterValue1, 123456);
    QVERIFY(value->width() > narrow);
    // The empty entry stores none and closes its value box; the value stays.
    first->setCurrentIndex(0);
    QCOMPARE(number->filterCond1, int(Enums::Op_None));
    QVERIFY(!value->isEnabled());
    QCOMPARE(number->filterValue1, 123456);

    // A hidden column still takes any total.
    click(&panel, "btnNumberHide");
    click(&panel, "btnNumberTotalRow");
    QVERIFY(!number->inList);
    QCOMPARE(number->total, int(Enums::TV_Row));
    click(&panel, "btnNumberFilterNo");
    QCOMPARE(number->filter, int(Enums::Filter_No));
    QVERIFY(!first->isEnabled());
}

void tst_ModalResultForm::panelGotoTargets()
{
    sdiObjects *structure = designer();
    QVERIFY(structure);
    omFormRes form(50, "Probe", 2);
    std::unique_ptr<omFormResField> field(omFormResField::createField(Enums::FT_Object, Client));
    auto *link = static_cast<omFormResObjField *>(field.get());
    link->gotoId = 999;
    link->filter = Enums::Filter_Below;
    link->filterInitialValue = "Ann";
    propFormResult panel(nullptr, structure, &form);
    panel.show();
    panel.LoadField(field.get());

    auto *box = find<QComboBox>(&panel, "boxObjGoto");
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i) + "=" + box->itemData(i).toString();
    // The linked object's forms in the designer's order, then the object.
    QCOMPARE(entries, (QStringList{"=-1", "Clients list=10", "Clients sums=11", "Clients=1"}));
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(link->gotoId, 999);
    box->setCurrentIndex(2);
    QCOMPARE(link->gotoId, ClientsSums);
    box->setCurrentIndex(0);
    QCOMPARE(link->gotoId, -1);

    // Without a filter the initial value leaves the screen, not the field.
    auto *initial = find<QLineEdit>(&panel, "editObjFilterInitValue");
    QCOMPARE(initial->text(), QStringLiteral("Ann"));
    click(&panel, "btnObjFilterNo");
    QVERIFY(!initial->isEnabled());
    QVERIFY(initial->text().isEmpty());
    QVERIFY(initial->placeholderText().isEmpty());
    QCOMPARE(link->filterInitialValue, QStringLiteral("Ann"));
    click(&panel, "btnObjFilterHidden");
    QCOMPARE(link->filter, int(Enums::Filter_Hidden));
    QVERIFY(initial->isEnabled());
    QCOMPARE(initial->placeholderText(), QStringLiteral("initial value of the filter"));
}

void tst_ModalResultForm::createFromDesigner()
{
    sdiObjects *page = designer();
    QVERIFY(page);
    const int id = page->nextOFId;
    int saves = -1;
    createForm([&](modalResultForm *dialog) {
        QSignalSpy saved(dialog, &modalResultForm::SaveForm);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form of results"));
        auto *objects = find<QComboBox>(dialog, "boxObj");
        QCOMPARE(objects->count(), 3);
        QCOMPARE(objects->itemText(0), QString());
        objects->setCurrentIndex(objects->findText("Clients"));
        QCOMPARE(find<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Clients"));
        QCOMPARE(find<QLineEdit>(dialog, "editPrefix")->text(), QStringLiteral("_"));
        QCOMPARE(find<MultiBox>(dialog, "boxButtons")->getCheckedItems(),
                 (QStringList{"Create", "Edit", "Delete"}));
        // The object's two tab names, then the numbers of the others.
        const QStringList tabs{"Main", "Calls", "3", "4", "5", "6", "7", "8"};
        QCOMPARE(find<MultiBox>(dialog, "boxEditableTabs")->getCheckedItems(), tabs);
        QCOMPARE(itemTexts(toolbox(dialog)), (QStringList{"Name", "Sum", "Active", "Tags", "Note",
                                                          "At", "Doc", "Since", "Score"}));

        for (const int field : {Name, Sum, Active})
            addFromToolbox(dialog, field);
        selectTool(dialog, Since);
        // What a drag from the toolbox drops on the lower half of the second row.
        dialog->dropOnFieldList(toolbox(dialog), half(used(dialog), 1, true));
        QCOMPARE(rowIds(used(dialog)), (QList<int>{Name, Sum, Since, Active}));
        QCOMPARE(fieldIds(dialog->WorkingForm()), (QList<int>{Name, Sum, Since, Active}));
        QCOMPARE(used(dialog)->selectedItems().first()->text(), QStringLiteral("Since"));
        save(dialog);
        saves = saved.count();
    });
    QCOMPARE(saves, 1);
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(page->selectedOFId, id);

    const QJsonObject stored = storedForm(id);
    QCOMPARE(stored.value("t").toInt(), 2);
    QCOMPARE(stored.value("n").toString(), QStringLiteral("Clients"));
    QCOMPARE(stored.value("pr").toString(), QStringLiteral("_"));
    QCOMPARE(stored.value("oid").toInt(), 1);
    QList<int> ids;
    for (const QJsonValue &value : stored.value("FF").toArray())
        ids << value.toObject().value("id").toInt();
    QCOMPARE(ids, (QList<int>{Name, Sum, Since, Active}));
    QCOMPARE(stored.value("btn").toString(), QStringLiteral("1,3,4"));
    QCOMPARE(stored.value("etabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    const QJsonObject results = stored.value("RF").toObject();
    QCOMPARE(results.value("rt").toInt(), 1);
    QVERIFY(!results.contains("pcf"));

    // The form's view lists those columns.
    m_window->openSdiForm(id, -1, QString(), false);
    QWidget *view = m_window->formWindows.value(id);
    QVERIFY(view);
    auto *list = view->findChild<avListResult *>();
    QVERIFY(list);
    QStringList headers;
    const QAbstractItemModel *model = list->Table()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    QVERIFY2(headers.join(",").contains("Name,Sum,Since,Active"), qPrintable(headers.join(",")));
}

void tst_ModalResultForm::saveRefusals()
{
    sdiObjects *page = designer();
    QVERIFY(page);
    const int id = page->nextOFId;
    createForm([&](modalResultForm *dialog) {
        auto *name = find<QLineEdit>(dialog, "editName");
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        auto *objects = find<QComboBox>(dialog, "boxObj");
        QTest::keyClicks(prefix, "a|b<c>d(e)f=g\"h&i.j+k-lmnop");
        QCOMPARE(prefix->text(), QStringLiteral("abcdefghij"));
        prefix->clear();
        QTest::keyClicks(name, "a|b<c>d(e)f=g\"h&i:j*k?l\\m/n[o]p.q");
        QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnop.q"));
        name->clear();
        save(dialog);
        QVERIFY(pink(name));
        QVERIFY(name->hasFocus());
        // Names of objects and forms, and those that would name the project folder or its
        // parent as the form's templates folder.
        for (const QString &taken : QStringList{"Clients", "Clients sums", ".", ".."}) {
            name->setText(taken);
            name->setFocus();
            save(dialog);
            QVERIFY2(pink(name) && dialog->isVisible(), qPrintable(taken));
            QVERIFY(!pink(objects));
        }
        name->clear();
        QTest::keyClicks(name, "Sums");
        QVERIFY(!pink(name));
        QTest::keyClicks(prefix, "Clients ");
        QVERIFY(!pink(name));
        prefix->clear();
        save(dialog);
        QVERIFY(pink(objects));
        QVERIFY(dialog->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Sums"));

        objects->setCurrentIndex(objects->findText("Orders"));
        QVERIFY(!pink(objects));
        QCOMPARE(name->text(), QStringLiteral("Sums"));
        QCOMPARE(prefix->text(), QString());
        save(dialog);
        QVERIFY(pink(used(dialog)));
        QVERIFY(dialog->isVisible());
        addFromToolbox(dialog, Code);
        QVERIFY(!pink(used(dialog)));
        save(dialog);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(page->nextOFId, id + 1);
    QCOMPARE(m_window->FindForm(id)->PrefixedName(), QStringLiteral("Sums"));
}

void tst_ModalResultForm::toolboxAndDrops()
{
    createForm([&](modalResultForm *dialog) {
        auto *objects = find<QComboBox>(dialog, "boxObj");
        objects->setCurrentIndex(objects->findText("Clients"));
        QListWidget *list = used(dialog);
        for (const int field : {Name, Sum, Active, Tags})
            addFromToolbox(dialog, field);
        QVERIFY(grey(dialog, Name) && grey(dialog, Tags) && !grey(dialog, Since));
        // Listed already, or of a kind a result form does not list.
        for (const int field : {Name, Note, At, Doc})
            addFromToolbox(dialog, field);
        QCOMPARE(rowIds(list), (QList<int>{Name, Sum, Active, Tags}));
        QVERIFY(!grey(dialog, Note));

        // A row dropped onto itself, onto the lower half of the row above or the upper half
        // of the row below stays.
        toolbox(dialog)->clearSelection();
        selectRow(dialog, 1);
        for (const QPoint &at : {half(list, 1, false), half(list, 1, true), half(list, 0, true),
                                 half(list, 2, false)}) {
            dialog->dropOnFieldList(list, at);
            QCOMPARE(rowIds(list), (QList<int>{Name, Sum, Active, Tags}));
            QCOMPARE(fieldIds(dialog->WorkingForm()), (QList<int>{Name, Sum, Active, Tags}));
        }
        // Drops from outside both lists do nothing, whether a row is selected or not.
        strangerDrop(list->viewport(), half(list, 0, true));
        selectTool(dialog, Since);
        strangerDrop(list->viewport(), QPoint(5, list->viewport()->height() - 2));
        dialog->dropOnFieldList(dialog, half(list, 0, true));
        QCOMPARE(rowIds(list), (QList<int>{Name, Sum, Active, Tags}));

        // Moves follow the rows in the working copy.
        toolbox(dialog)->clearSelection();
        selectRow(dialog, 0);
        dialog->dropOnFieldList(list, half(list, 2, true));
        QCOMPARE(rowIds(list), (QList<int>{Sum, Active, Name, Tags}));
        QCOMPARE(fieldIds(dialog->WorkingForm()), (QList<int>{Sum, Active, Name, Tags}));
        dialog->dropOnFieldList(list, QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(rowIds(list), (QList<int>{Sum, Active, Tags, Name}));
        QCOMPARE(fieldIds(dialog->WorkingForm()), (QList<int>{Sum, Active, Tags, Name}));

        // Deleting gives the toolbox row its colour back.
        selectRow(dialog, 1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(rowIds(list), (QList<int>{Sum, Tags, Name}));
        QCOMPARE(fieldIds(dialog->WorkingForm()), (QList<int>{Sum, Tags, Name}));
        QVERIFY(!grey(dialog, Active));
        QVERIFY(dialog->Panel()->isHidden());
        // A Link-to-field field shows its inner field's page.
        objects->setCurrentIndex(objects->findText("Orders"));
        QCOMPARE(list->count(), 0);
        addFromToolbox(dialog, ClientActive);
        QCOMPARE(dialog->Panel()->CurrentPage(), int(propFormResult::PageRadio));
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
}

void tst_ModalResultForm::editCancelThenSave()
{
    sdiObjects *page = designer();
    QVERIFY(page);
    const QString before = DB::GetStructText(folder(Project));
    const auto *form = dynamic_cast<const omFormRes *>(m_window->FindForm(ClientsSums));
    QVERIFY(form);
    const QJsonArray fieldsBefore = fieldsJson(form);
    const int next = page->nextOFId;
    // The designer hands on the field last selected in it.
    auto *forms = find<QListWidget>(page, "listObjForm");
    forms->setCurrentItem(forms->findItems("Clients sums", Qt::MatchExactly).first());
    QCOMPARE(page->selectedOFId, ClientsSums);
    find<QListWidget>(page, "listFormResult_FieldsList")->setCurrentRow(1);
    QCOMPARE(page->selectedFieldName, QStringLiteral("Sum"));

    openEditor(ClientsSums, false, [&](modalResultForm *dialog) {
        QVERIFY(!find<QComboBox>(dialog, "boxObj")->isEnabled());
        // The field of a deleted object field is not listed and stays.
        QCOMPARE(rowIds(used(dialog)), (QList<int>{Name, Sum}));
        QCOMPARE(fieldIds(dialog->WorkingForm()), (QList<int>{Name, 99, Sum}));
        QCOMPARE(itemTexts(used(dialog)).size(), 2);
        QCOMPARE(used(dialog)->selectedItems().first()->text(), QStringLiteral("Sum"));
        QCOMPARE(dialog->Panel()->CurrentPage(), int(propFormResult::PageNumber));
        QVERIFY(find<QPushButton>(dialog, "radio_ResultDate")->isChecked());
        QCOMPARE(find<QLineEdit>(dialog, "editCondition")->text(), QStringLiteral("[Name]!=0"));
        click(dialog, "btnNumberHide");
        click(dialog, "btnNumberFilterNo");
        click(dialog, "btnNumberTotalRow");
        selectRow(dialog, 0);
        click(dialog, "btnStringFilterBelow");
        dialog->deleteField();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(DB::GetStructText(folder(Project)), before);
    form = dynamic_cast<const omFormRes *>(m_window->FindForm(ClientsSums));
    QCOMPARE(fieldsJson(form), fieldsBefore);

    openEditor(ClientsSums, false, [&](modalResultForm *dialog) {
        // A new prefix that gives a taken prefixed name is refused.
        auto *prefix = find<QLineEdit>(dialog, "editPrefix");
        QTest::keyClicks(prefix, "_");
        QVERIFY(pink(find<QLineEdit>(dialog, "editName")));
        save(dialog);
        QVERIFY(dialog->isVisible());
        prefix->clear();
        QCOMPARE(find<MultiBox>(dialog, "boxEditableTabs")->getCheckedItems(),
                 QStringList{"Calls"});
        selectRow(dialog, 1);
        click(dialog, "btnNumberHide");
        click(dialog, "btnNumberTotalRow");
        click(dialog, "radio_ResultPeriod");
        find<QLineEdit>(dialog, "editCondition")->setText(" [Sum]>1 ");
        save(dialog);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(page->nextOFId, next);
    form = dynamic_cast<const omFormRes *>(m_window->FindForm(ClientsSums));
    QCOMPARE(fieldIds(*form), (QList<int>{Name, 99, Sum}));
    const auto *sum = static_cast<const omFormResNumericField *>(form->fields.at(2).data());
    QVERIFY(!sum->inList);
    QCOMPARE(sum->total, int(Enums::TV_Row));
    QCOMPARE(sum->filterCond1, 3);
    const QJsonObject stored = storedForm(ClientsSums);
    QCOMPARE(stored.value("RF").toObject().value("rt").toInt(), 3);
    QCOMPARE(stored.value("RF").toObject().value("pcf").toString(), QStringLiteral("[Sum]>1"));
    QCOMPARE(stored.value("FF").toArray().at(2).toObject().value("tot").toInt(), 2);
    QCOMPARE(stored.value("btn").toString(), QStringLiteral("1,4"));
    QCOMPARE(page->selectedFieldName, QStringLiteral("Sum"));

    // Two tabs of one title: each keeps its own number.
    openEditor(OrderSums, false, [&](modalResultForm *dialog) {
        auto *tabs = find<MultiBox>(dialog, "boxEditableTabs");
        QCOMPARE(tabs->itemData(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(tabs->itemData(1, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        save(dialog);
    });
    QCOMPARE(storedForm(OrderSums).value("etabs").toString(), QStringLiteral("2"));
}

void tst_ModalResultForm::copyForm()
{
    sdiObjects *page = designer();
    QVERIFY(page);
    const int id = page->nextOFId;
    const QString before = DB::GetStructText(folder(Project));
    // Another object makes the copy start as a new form; Cancel leaves everything.
    openEditor(ClientsSums, true, [&](modalResultForm *dialog) {
        auto *objects = find<QComboBox>(dialog, "boxObj");
        QVERIFY(objects->isEnabled());
        QCOMPARE(rowIds(used(dialog)), (QList<int>{Name, Sum}));
        QCOMPARE(find<MultiBox>(dialog, "boxButtons")->getCheckedItems(),
                 (QStringList{"Create", "Delete"}));
        objects->setCurrentIndex(objects->findText("Orders"));
        QCOMPARE(used(dialog)->count(), 0);
        QVERIFY(dialog->WorkingForm().fields.isEmpty());
        QCOMPARE(find<MultiBox>(dialog, "boxButtons")->getCheckedItems(),
                 (QStringList{"Create", "Edit", "Delete"}));
        QCOMPARE(find<MultiBox>(dialog, "boxEditableTabs")->getCheckedItems().size(), 8);
        find<QToolButton>(dialog, "ctrl_Cancel")->click();
    });
    QCOMPARE(DB::GetStructText(folder(Project)), before);
    QCOMPARE(page->nextOFId, id);

    QString proposed;
    openEditor(ClientsSums, true, [&](modalResultForm *dialog) {
        proposed = find<QLineEdit>(dialog, "editName")->text();
        selectRow(dialog, 0);
        click(dialog, "btnStringHide");
        save(dialog);
    });
    QCOMPARE(proposed, QStringLiteral("Clients sums - copy"));
    QCOMPARE(page->nextOFId, id + 1);
    const auto *copy = dynamic_cast<const omFormRes *>(m_window->FindForm(id));
    const auto *source = dynamic_cast<const omFormRes *>(m_window->FindForm(ClientsSums));
    QVERIFY(copy && source);
    QCOMPARE(copy->name, proposed);
    QCOMPARE(fieldIds(*copy), (QList<int>{Name, 99, Sum}));
    QVERIFY(!copy->fields.first()->inList);
    QVERIFY(source->fields.first()->inList);
    QVERIFY(copy->fields.first() != source->fields.first());
    QCOMPARE(copy->resultType, int(Enums::FRT_ForDate));
    QCOMPARE(storedForm(ClientsSums).value("n").toString(), QStringLiteral("Clients sums"));
    QCOMPARE(storedForm(id).value("n").toString(), proposed);
}

QTEST_MAIN(tst_ModalResultForm)
#include "tst_modalresultform.moc"
