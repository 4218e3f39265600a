#include "designer/propformresult.h"
#include "ui_propformresult.h"

#include "core/translator.h"
#include "designer/pagefield.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformrescombifield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

propFormResult::propFormResult(QWidget *parent, sdiObjects *designer, omFormRes *form)
    : propFormListPanel(parent, designer, form), ui(new Ui::propFormResult)
{
    ui->setupUi(this);
    addPages();
    setupControls();
    translateUi();
    updateLabelWidthes();
    // The pages scroll rather than squeeze, so the panel asks for the room of its widest
    // page: rows of four buttons are not cut at the dialog's first size.
    int widest = 0;
    for (QWidget *content : {ui->contentString, ui->contentNumber, ui->contentDate,
                             ui->contentRadio, ui->contentCombi, ui->contentObj, ui->contentCalc,
                             ui->contentComposite})
        widest = qMax(widest, content->sizeHint().width());
    setMinimumWidth(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Last, so that nothing filled above reaches a slot.
    connectSignalsToSlots();
}

propFormResult::~propFormResult()
{
    delete ui;
}

propFormResult::totalButtons propFormResult::numberTotals() const
{
    return {ui->btnNumberTotalBottom, ui->btnNumberTotalRow, ui->btnNumberTotalNo};
}

propFormResult::totalButtons propFormResult::calcTotals() const
{
    return {ui->btnCalcTotalBottom, ui->btnCalcTotalRow, ui->btnCalcTotalNo};
}

void propFormResult::setupControls()
{
    const int valueWidth =
        ui->spinNumberFirst->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 12;
    for (QSpinBox *box :
         {ui->spinNumberFirst, ui->spinNumberSecond, ui->spinCalcFirst, ui->spinCalcSecond})
        box->setFixedWidth(valueWidth);
    const int listWidth =
        3 * ui->boxNumberCondFirst->fontMetrics().horizontalAdvance(QStringLiteral("<="));
    for (QComboBox *box : {ui->boxNumberCondFirst, ui->boxNumberCondSecond,
                           ui->boxCalcCondFirst, ui->boxCalcCondSecond})
        box->setMinimumWidth(listWidth);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        for (QLayout *layout : {ui->ivl_Number, ui->ivl_Obj, ui->ivl_Calc})
            useful->InstallWheelEater(layout);
    }
}

void propFormResult::translateUi()
{
    // The joining signs read the same in every language.
    translateTexts({ui->labelNumberAnd, ui->labelCalcAnd});
    for (QLabel *header : {ui->labelStringFilterTitle, ui->labelNumberFilterTitle,
                           ui->labelRadioFilterTitle, ui->labelCombiFilterTitle,
                           ui->labelObjFilterTitle, ui->labelCalcFilterTitle,
                           ui->labelCompositeFilterTitle})
        header->setText(Translator::Tr(QStringLiteral("Filter")));
    const QString placeholder = Translator::Tr(QStringLiteral("initial value of the filter"));
    ui->editObjFilterInitValue->setPlaceholderText(placeholder);
    ui->editObjFilterInitValue->setToolTip(placeholder);
    ui->editRadioInitialFilter->setPlaceholderText(placeholder);
    ui->editCombiInitialFilter->setPlaceholderText(placeholder);
    setNumericPages({ui->btnNumberFilterNo, ui->btnNumberFilterBelow, ui->btnNumberFilterTab,
                     ui->btnNumberFilterHidden, ui->labelNumberFilterInitial, ui->labelNumberAnd,
                     ui->boxNumberCondFirst, ui->boxNumberCondSecond, ui->spinNumberFirst,
                     ui->spinNumberSecond},
                    {ui->btnCalcFilterNo, ui->btnCalcFilterBelow, ui->btnCalcFilterTab,
                     ui->btnCalcFilterHidden, ui->labelCalcFilterInitial, ui->labelCalcAnd,
                     ui->boxCalcCondFirst, ui->boxCalcCondSecond, ui->spinCalcFirst,
                     ui->spinCalcSecond});
}

void propFormResult::updateLabelWidthes()
{
    // The search order: on equal lengths the first found wins.
    pageField::EqualLabelWidths({ui->ivl_String, ui->ivl_Number, ui->ivl_Date, ui->ivl_Radio,
                                 ui->ivl_Combi, ui->ivl_Obj, ui->ivl_Composite, ui->ivl_Calc});
}

void propFormResult::connectSignalsToSlots()
{
    connectRows();
    // After the placement slots above, so that the field's filter is already written.
    connectClicks(
        {ui->btnObjFilterBelow, ui->btnObjFilterTab, ui->btnObjFilterHidden, ui->btnObjFilterNo},
        &propFormResult::objFilterTypeChanged);

    connectClicks({ui->btnNumberTotalBottom, ui->btnNumberTotalRow, ui->btnNumberTotalNo},
                  &propFormResult::numberTotalChanged);
    connectClicks({ui->btnCalcTotalBottom, ui->btnCalcTotalRow, ui->btnCalcTotalNo},
                  &propFormResult::calcTotalChanged);
    setFilterText(Enums::FT_Switch, ui->editRadioInitialFilter,
                  &omFormResRadioField::filterInitialValue);
    setFilterText(Enums::FT_Combination, ui->editCombiInitialFilter,
                  &omFormResCombiField::filterInitialValue);
    setFilterText(Enums::FT_Object, ui->editObjFilterInitValue,
                  &omFormResObjField::filterInitialValue);
    setGotoBox(ui->boxObjGoto);
    connectListPages();
}

omFormResField *propFormResult::CurrentField() const
{
    return static_cast<omFormResField *>(current);
}

void propFormResult::LoadField(omFormResField *field)
{
    showField(field);
}
void propFormResult::addPages()
{
    setPages(ui->stackedWidget, ui->pageEmpty);
    addPage(Enums::FT_String, ui->pageString,
            {ui->btnStringShow, ui->btnStringHide, ui->btnStringFilterNo, ui->btnStringFilterBelow,
             ui->btnStringFilterTab, nullptr});
    addPage(Enums::FT_Number, ui->pageNumber,
            {ui->btnNumberShow, ui->btnNumberHide, ui->btnNumberFilterNo, ui->btnNumberFilterBelow,
             ui->btnNumberFilterTab, ui->btnNumberFilterHidden, true},
            [this] { loadNumeric(numberTotals(), numberControls()); });
    // A Date field has no filter of its own on a result form.
    addPage(Enums::FT_Date, ui->pageDate, {ui->btnDateShow, ui->btnDateHide});
    addPage(Enums::FT_Switch, ui->pageRadio,
            {ui->btnRadioShow, ui->btnRadioHide, ui->btnRadioFilterNo, ui->btnRadioFilterBelow,
             ui->btnRadioFilterTab, ui->btnRadioFilterHidden},
            [this] { loadFilterText(Enums::FT_Switch); });
    addPage(Enums::FT_Combination, ui->pageCombi,
            {ui->btnCombiShow, ui->btnCombiHide, ui->btnCombiFilterNo, ui->btnCombiFilterBelow,
             ui->btnCombiFilterTab, ui->btnCombiFilterHidden},
            [this] { loadFilterText(Enums::FT_Combination); });
    addPage(Enums::FT_Object, ui->pageObjLink,
            {ui->btnObjShow, ui->btnObjHide, ui->btnObjFilterNo, ui->btnObjFilterBelow,
             ui->btnObjFilterTab, ui->btnObjFilterHidden},
            [this] { loadObjLink(); });
    addPage(Enums::FT_Calculation, ui->pageCalc,
            {ui->btnCalcShow, ui->btnCalcHide, ui->btnCalcFilterNo, ui->btnCalcFilterBelow,
             ui->btnCalcFilterTab, ui->btnCalcFilterHidden, true},
            [this] { loadNumeric(calcTotals(), calcControls()); });
    addPage(Enums::FT_Composite, ui->pageComposite,
            {ui->btnCompositeShow, ui->btnCompositeHide, ui->btnCompositeFilterNo,
             ui->btnCompositeFilterBelow, ui->btnCompositeFilterTab, nullptr});
    addPage(Enums::FT_FieldLink, nullptr, {}, [this] { loadFieldLink(); });
    addFilterLine(Enums::FT_Switch, ui->editRadioInitialFilter);
    addFilterLine(Enums::FT_Combination, ui->editCombiInitialFilter);
}

void propFormResult::loadNumeric(const totalButtons &totals, const numericPage &controls)
{
    auto *field = qobject_cast<omFormResNumericField *>(current);
    if (!field)
        return;
    QPushButton *total = totals.none;
    if (field->total == Enums::TV_Bottom)
        total = totals.bottom;
    else if (field->total == Enums::TV_Row)
        total = totals.row;
    total->setChecked(true);
    loading = true;
    loadConditions(controls);
    loading = false;
}

void propFormResult::loadObjLink()
{
    auto *field = qobject_cast<omFormResObjField *>(current);
    if (!field)
        return;
    objFilterTypeChanged();
    if (field->filter != Enums::Filter_No)
        ui->editObjFilterInitValue->setText(field->filterInitialValue);
    fillGotoBox();
}

void propFormResult::loadFieldLink()
{
    auto *link = qobject_cast<omFormResFLinkField *>(current);
    omFormResField *inner = link ? link->InnerField() : nullptr;
    if (showsInner(inner))
        LoadField(inner);
    else
        LoadEmpty();
}

void propFormResult::objFilterTypeChanged()
{
    const bool filtered = current && current->filter != Enums::Filter_No;
    pageField::EnableAll({ui->labelObjFilterInitValue, ui->editObjFilterInitValue}, filtered);
    if (filtered) {
        ui->editObjFilterInitValue->setPlaceholderText(
            Translator::Tr(QStringLiteral("initial value of the filter")));
    } else {
        // Only the screen: the field keeps its initial value for a later placement.
        ui->editObjFilterInitValue->clear();
        ui->editObjFilterInitValue->setPlaceholderText(QString());
    }
}

void propFormResult::numericTotalChanged(const totalButtons &totals)
{
    auto *field = qobject_cast<omFormResNumericField *>(current);
    if (!field)
        return;
    if (totals.bottom->isChecked())
        field->total = Enums::TV_Bottom;
    else if (totals.row->isChecked())
        field->total = Enums::TV_Row;
    else
        field->total = Enums::TV_None;
}

propFormListPanel::fieldCondition propFormResult::conditionOf(bool first) const
{
    auto *field = qobject_cast<omFormResNumericField *>(current);
    if (!field)
        return {};
    return first ? fieldCondition{&field->filterCond1, &field->filterValue1}
                 : fieldCondition{&field->filterCond2, &field->filterValue2};
}

int *propFormResult::gotoTarget() const
{
    auto *field = qobject_cast<omFormResObjField *>(current);
    return field ? &field->gotoId : nullptr;
}

void propFormResult::numberTotalChanged()
{
    numericTotalChanged(numberTotals());
}

void propFormResult::calcTotalChanged()
{
    numericTotalChanged(calcTotals());
}
