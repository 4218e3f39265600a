#include "designer/propfield.h"
#include "ui_propfield.h"

#include "designer/pagecalc.h"
#include "designer/pagecombi.h"
#include "designer/pagecomposite.h"
#include "designer/pagecondition.h"
#include "designer/pagedate.h"
#include "designer/pageexecute.h"
#include "designer/pagefield.h"
#include "designer/pagefieldlink.h"
#include "designer/pagefile.h"
#include "designer/pagegroup.h"
#include "designer/pagehint.h"
#include "designer/pagelabel.h"
#include "designer/pagenumber.h"
#include "designer/pageobjlink.h"
#include "designer/pagepaint.h"
#include "designer/pageperiod.h"
#include "designer/pageradio.h"
#include "designer/pagesms.h"
#include "designer/pagestring.h"
#include "designer/pagetext.h"
#include "designer/pagetime.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QGridLayout>
#include <QLayoutItem>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int RowSpacing = 2;

// The field types that have a property page.
const QList<Enums::FieldType> PagedTypes{
    Enums::FT_String,      Enums::FT_Number,      Enums::FT_Date,      Enums::FT_Text,
    Enums::FT_Time,        Enums::FT_Switch,      Enums::FT_Composite, Enums::FT_Object,
    Enums::FT_Label,       Enums::FT_Combination, Enums::FT_File,      Enums::FT_Paint,
    Enums::FT_Calculation, Enums::FT_Period,      Enums::FT_FieldLink, Enums::FT_SMS,
    Enums::FT_Executable,  Enums::FT_Hint,        Enums::FT_Condition, Enums::FT_Group};
} // namespace

propField::propField(QWidget *parent, sdiObjects *designer, omObject *object)
    : QWidget(parent), designerPage(designer), ownerObject(object), ui(new Ui::propField)
{
    ui->setupUi(this);
    qRegisterMetaType<QLineEdit *>("QLineEdit*");
}

propField::~propField()
{
    delete ui;
}

void propField::SetObject(omObject *object)
{
    ownerObject = object;
    detailTabs = omObject::GetDetailTabs(object);
}

void propField::clearPage()
{
    while (QLayoutItem *item = ui->horizontalLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void propField::LoadEmpty()
{
    clearPage();
}

void propField::LoadField(omField *field)
{
    editedField = field;
    clearPage();
    if (!field || !PagedTypes.contains(field->type))
        return;
    // Pages of the types whose page also shows the detail tabs' titles.
    const auto show = [this, field](auto *page) { addPage(page)->Load(field, detailTabs); };
    switch (field->type) {
    case Enums::FT_String:
        return show(new pageString(this));
    case Enums::FT_Text:
        return show(new pageText(this));
    case Enums::FT_Date:
        return show(new pageDate(this));
    case Enums::FT_Time:
        return show(new pageTime(this));
    case Enums::FT_Switch:
        return show(new pageRadio(this));
    case Enums::FT_Combination:
        return show(new pageCombi(this));
    case Enums::FT_File:
        return show(new pageFile(this));
    case Enums::FT_Executable:
        return show(new pageExecute(this));
    case Enums::FT_Number:
        return show(new pageNumber(this));
    case Enums::FT_Object:
        return show(new pageObjLink(this));
    case Enums::FT_FieldLink:
        return addPage(new pageFieldLink(this))->Load(field);
    case Enums::FT_Period:
        return addPage(new pagePeriod(this))->Load(field);
    case Enums::FT_SMS:
        return addPage(new pageSMS(this))->Load(field);
    case Enums::FT_Label:
        return show(new pageLabel(this));
    case Enums::FT_Calculation:
        return show(new pageCalc(this));
    case Enums::FT_Composite: {
        auto *page = new pageComposite(this);
        connect(page, &pageField::ApplyCompositeFormula, this, &propField::ApplyCompositeFormula);
        return show(page);
    }
    case Enums::FT_Paint:
        return addPage(new pagePaint(this))->Load(field);
    case Enums::FT_Hint:
        return addPage(new pageHint(this))->Load(field);
    case Enums::FT_Condition:
        return addPage(new pageCondition(this))->Load(field);
    case Enums::FT_Group:
        return addPage(new pageGroup(this))->Load(field);
    default:
        break;
    }
}

template <class Page> Page *propField::addPage(Page *page)
{
    connectPageSignals(page);
    // Rows two pixels apart, as in the other forms: the longest page then fits the editor at
    // its size over a 1366 x 768 window without scrolling.
    const QList<QGridLayout *> grids = page->template findChildren<QGridLayout *>();
    for (QGridLayout *grid : grids)
        grid->setVerticalSpacing(RowSpacing);
    const QList<QVBoxLayout *> columns = page->template findChildren<QVBoxLayout *>();
    for (QVBoxLayout *column : columns)
        column->setSpacing(RowSpacing);
    ui->horizontalLayout->addWidget(page, 1);
    return page;
}

QStringList propField::getExistingFieldNames() const
{
    QStringList names;
    if (ownerObject) {
        for (const omField *field : ownerObject->fields)
            names << field->PrefixedName();
    }
    return names;
}

void propField::connectPageSignals(pageField *page)
{
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    existingNames = getExistingFieldNames();
    page->SetObject(ownerObject, designerPage, existingNames);
    page->setStyleSheet(QString());
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        page->setStyleSheet(useful->StyleSheet());
    connect(page, &pageField::FieldNameEdited, this, &propField::fieldNameEdited);
    connect(page, &pageField::PrefixEdited, this, &propField::prefixEdited);
    connect(page, &pageField::FieldSetDisplayList, this, &propField::fieldSetDisplayList);
    connect(page, &pageField::FieldSetDisplayTab, this, &propField::fieldSetDisplayTab);
    connect(page, &pageField::FieldSetDisplayHidden, this, &propField::fieldSetDisplayHidden);
    connect(page, &pageField::FieldSetTab1, this, &propField::fieldSetTab1);
    connect(page, &pageField::FieldSetTab2, this, &propField::fieldSetTab2);
    connect(page, &pageField::FieldSetTab3, this, &propField::fieldSetTab3);
    connect(page, &pageField::FieldSetTab4, this, &propField::fieldSetTab4);
    connect(page, &pageField::FieldSetTab5, this, &propField::fieldSetTab5);
    connect(page, &pageField::FieldSetTab6, this, &propField::fieldSetTab6);
    connect(page, &pageField::FieldSetTab7, this, &propField::fieldSetTab7);
    connect(page, &pageField::FieldSetTab8, this, &propField::fieldSetTab8);
    connect(page, &pageField::FieldSetNewLine, this, &propField::fieldSetNewLine);
    connect(page, &pageField::FieldSetSameLine, this, &propField::fieldSetSameLine);
    connect(page, &pageField::TooltipEdited, this, &propField::tooltipEdited);
    connect(page, &pageField::FieldSetNoFilter, this, &propField::fieldSetNoFilter);
    connect(page, &pageField::FieldSetFilterBelow, this, &propField::fieldSetFilterBelow);
    connect(page, &pageField::FieldSetFilterOnTab, this, &propField::fieldSetFilterOnTab);
}

QString propField::GetUniqueName(QString name) const
{
    if (!ownerObject || ownerObject->fields.isEmpty())
        return name;
    QStringList taken;
    for (const omField *field : ownerObject->fields)
        taken << field->name;
    QString candidate = name;
    for (int n = 1; taken.contains(candidate); ++n)
        candidate = name + QLatin1Char(' ') + QString::number(n);
    return candidate;
}

void propField::fieldNameEdited(QString name)
{
    if (!editedField)
        return;
    name = name.simplified();
    const QString newName = editedField->prefix + name;
    const QString oldName = editedField->PrefixedName();
    if (newName == oldName)
        return;
    // A taken name shows in the editor's list but is not stored.
    if (existingNames.contains(newName)) {
        emit NameEdited(editedField->id, oldName, newName);
        return;
    }
    // An emptied name gives its old one free again, so that it can be typed back.
    const int at = existingNames.indexOf(oldName);
    if (at >= 0)
        existingNames[at] = newName;
    emit NameEdited(editedField->id, oldName, newName);
    editedField->name = name;
}

void propField::prefixEdited(QLineEdit *lineEditName, const QString &prefix)
{
    if (!editedField)
        return;
    const QString newName = prefix.trimmed() + editedField->name;
    const QString oldName = editedField->PrefixedName();
    if (newName == oldName)
        return;
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (existingNames.contains(newName)) {
        if (useful && lineEditName)
            useful->PinkStylesheet(lineEditName, true);
        return;
    }
    if (newName.isEmpty()) {
        if (useful && lineEditName)
            useful->PinkStylesheet(lineEditName, true);
        emit NameEdited(editedField->id, oldName, newName);
        return;
    }
    if (useful && lineEditName)
        useful->PinkStylesheet(lineEditName, false);
    const int at = existingNames.indexOf(oldName);
    if (at >= 0)
        existingNames[at] = newName;
    emit NameEdited(editedField->id, oldName, newName);
    editedField->prefix = prefix;
    if (lineEditName)
        editedField->name = lineEditName->text().trimmed();
}

void propField::fieldSetDisplayList()
{
    if (editedField)
        editedField->display = 1;
}

void propField::fieldSetDisplayTab()
{
    if (editedField)
        editedField->display = 2;
}

void propField::fieldSetDisplayHidden()
{
    if (editedField)
        editedField->display = 3;
}

void propField::fieldSetTab1()
{
    fieldSetTab(1);
}
void propField::fieldSetTab2()
{
    fieldSetTab(2);
}
void propField::fieldSetTab3()
{
    fieldSetTab(3);
}
void propField::fieldSetTab4()
{
    fieldSetTab(4);
}
void propField::fieldSetTab5()
{
    fieldSetTab(5);
}
void propField::fieldSetTab6()
{
    fieldSetTab(6);
}
void propField::fieldSetTab7()
{
    fieldSetTab(7);
}
void propField::fieldSetTab8()
{
    fieldSetTab(8);
}

void propField::fieldSetTab(int tab)
{
    if (editedField)
        editedField->tab = tab;
}

void propField::fieldSetNewLine()
{
    if (editedField)
        editedField->sameLine = false;
}

void propField::fieldSetSameLine()
{
    if (editedField)
        editedField->sameLine = true;
}

void propField::tooltipEdited(QString text)
{
    if (editedField)
        editedField->tooltip = text;
}

void propField::fieldSetNoFilter()
{
    if (editedField)
        editedField->filter = 0;
}

void propField::fieldSetFilterBelow()
{
    if (editedField)
        editedField->filter = 1;
}

void propField::fieldSetFilterOnTab()
{
    if (editedField)
        editedField->filter = 3;
}
