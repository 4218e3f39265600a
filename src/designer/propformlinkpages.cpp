// The column panel's pages of Number, Calculation, Date, Object-link and Composite columns:
// totals and initial conditions, sums over a child object, initial date bounds, the go-to
// target and the data taken from a child object.
#include "designer/propformlink.h"
#include "ui_propformlink.h"

#include "core/translator.h"
#include "designer/idbox.h"
#include "designer/pagefield.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformlinkcalcfield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

void propFormLink::setupPages()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const int unit = useful ? useful->ControlHeight() : 0;
    const int margin = useful ? useful->Density() : 2;
    const int width = ui->boxNumber_Cond1->fontMetrics().horizontalAdvance(QStringLiteral("00")) +
                      unit / 3 + 2 * margin;
    for (QSpinBox *box :
         {ui->spinNumber_Value1, ui->spinNumber_Value2, ui->spinCalc_Value1, ui->spinCalc_Value2})
        box->setFixedWidth(width);
    const int iconWidth = useful && useful->IconSize().isValid() ? useful->IconSize().width() : 16;
    for (QComboBox *box :
         {ui->boxNumber_Cond1, ui->boxNumber_Cond2, ui->boxCalc_Cond1, ui->boxCalc_Cond2})
        box->setMinimumWidth(4 * iconWidth);
}

void propFormLink::translatePages()
{
    setNumericPages(
        {ui->btnNumber_FilterNo, ui->btnNumber_FilterBelow, ui->btnNumber_FilterTab,
         ui->btnNumber_FilterHidden, ui->labelNumber_Initial, ui->labelNumber_And,
         ui->boxNumber_Cond1, ui->boxNumber_Cond2, ui->spinNumber_Value1, ui->spinNumber_Value2},
        {ui->btnCalc_FilterNo, ui->btnCalc_FilterBelow, ui->btnCalc_FilterTab,
         ui->btnCalc_FilterHidden, ui->labelCalc_Initial, ui->labelCalc_And, ui->boxCalc_Cond1,
         ui->boxCalc_Cond2, ui->spinCalc_Value1, ui->spinCalc_Value2});
    for (QLineEdit *line : {ui->editString_Initial, ui->editRadio_Initial, ui->editCombi_Initial})
        translatePlaceholder(line, PT_None);
    for (QLineEdit *line : {ui->editObjLink_Initial, ui->editObjLink_FilterInitial})
        translatePlaceholder(line, PT_Joined);
}

void propFormLink::connectPages()
{
    connect(ui->boxNumber_SumObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::numberSumObjectChanged);
    connect(ui->boxNumber_SumField, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::numberSumFieldChanged);
    connectClicks({ui->btnNumber_TotalYes, ui->btnNumber_TotalNo},
                  &propFormLink::numberIsTotalChanged);
    connectClicks({ui->btnCalc_TotalYes, ui->btnCalc_TotalNo}, &propFormLink::calcIsTotalChanged);

    connectClicks({ui->btnDate_FilterBelow, ui->btnDate_FilterTab, ui->btnDate_FilterHidden,
                   ui->btnDate_FilterNo},
                  &propFormLink::dateFilterTypeChanged);
    connectClicks({ui->btnDate_LowerNo, ui->btnDate_LowerSet},
                  &propFormLink::dateInitialLowerChanged);
    connect(ui->spinDate_Lower, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::dateInitialLowerChanged);
    connectClicks({ui->btnDate_UpperNo, ui->btnDate_UpperSet},
                  &propFormLink::dateInitialUpperChanged);
    connect(ui->spinDate_Upper, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::dateInitialUpperChanged);

    connectClicks({ui->btnObjLink_FilterBelow, ui->btnObjLink_FilterTab,
                   ui->btnObjLink_FilterHidden, ui->btnObjLink_FilterNo},
                  &propFormLink::objFilterTypeChanged);
    connect(ui->editObjLink_Initial, &QLineEdit::textEdited, this,
            &propFormLink::objInitialValueEdited);
    setFilterText(Enums::FT_Object, ui->editObjLink_FilterInitial,
                  &omFormLinkObjField::filterInitialValue);
    setGotoBox(ui->boxObjLink_Goto);
    connectClicks({ui->btnObjLink_EmptyApply, ui->btnObjLink_EmptyNo},
                  &propFormLink::objFilterByEmptyChanged);

    connect(ui->boxComposite_ChildObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::compositeChildObjectChanged);
    connect(ui->editComposite_Formula, &QPlainTextEdit::textChanged, this,
            &propFormLink::compositeFormulaChanged);
    connect(ui->editComposite_PostFormula, &QLineEdit::textEdited, this,
            &propFormLink::compositePostFormulaEdited);
    connectListPages();
}

// Numbers and calculations.

void propFormLink::loadNumber()
{
    auto *column = qobject_cast<omFormLinkNumberField *>(current);
    if (!column)
        return;
    loading = true;
    // A changed choice refills the field box through its slot.
    idBox::SelectIfPresent(ui->boxNumber_SumObject, column->sumObjectId);
    idBox::SelectIfPresent(ui->boxNumber_SumField, column->sumFid);
    loadTotal(ui->labelNumber_Total, ui->btnNumber_TotalYes, ui->btnNumber_TotalNo,
              numberControls(), innerColumn);
    loading = false;
}

void propFormLink::loadCalc()
{
    if (!qobject_cast<omFormLinkCalcField *>(current))
        return;
    loading = true;
    loadTotal(ui->labelCalc_Total, ui->btnCalc_TotalYes, ui->btnCalc_TotalNo, calcControls(),
              innerColumn);
    loading = false;
}

void propFormLink::loadTotal(QLabel *label, QPushButton *yes, QPushButton *no,
                             const numericPage &page, bool inner)
{
    auto *column = qobject_cast<omFormLinkTotalField *>(current);
    // The inner column of a Link-to-field column has no total of its own.
    if (inner)
        column->total = false;
    (column->total ? yes : no)->setChecked(true);
    pageField::EnableAll({label, yes, no}, !inner);
    loadConditions(page);
}

propFormListPanel::fieldCondition propFormLink::conditionOf(bool first) const
{
    auto *column = qobject_cast<omFormLinkTotalField *>(current);
    if (!column)
        return {};
    omFormLinkCondition &condition = first ? column->condition1 : column->condition2;
    return {&condition.op, &condition.value};
}

void propFormLink::numberSumObjectChanged(int index)
{
    ui->boxNumber_SumField->clear();
    const int id = idBox::At(ui->boxNumber_SumObject, index);
    const omObject *object = nullptr;
    for (auto it = childObjects.cbegin(); it != childObjects.cend() && !object; ++it) {
        if (it.value() && it.value()->id == id)
            object = it.value();
    }
    auto *column = qobject_cast<omFormLinkNumberField *>(current);
    if (object) {
        ui->boxNumber_SumField->addItem(QString(), -1);
        for (const omField *field :
             omObject::FindFieldsByTypes(object, {Enums::FT_Number, Enums::FT_Calculation}))
            ui->boxNumber_SumField->addItem(field->PrefixedName(), field->id);
        ui->boxNumber_SumField->setCurrentIndex(0);
    } else if (!loading && column) {
        column->sumFid = -1;
    }
    if (!loading && column)
        column->sumObjectId = id;
}

void propFormLink::numberSumFieldChanged(int index)
{
    if (loading)
        return;
    if (auto *column = qobject_cast<omFormLinkNumberField *>(current))
        column->sumFid = idBox::At(ui->boxNumber_SumField, index);
}

void propFormLink::numberIsTotalChanged()
{
    if (auto *column = qobject_cast<omFormLinkNumberField *>(current))
        column->total = ui->btnNumber_TotalYes->isChecked();
}

void propFormLink::calcIsTotalChanged()
{
    if (auto *column = qobject_cast<omFormLinkCalcField *>(current))
        column->total = ui->btnCalc_TotalYes->isChecked();
}

// Dates.

void propFormLink::loadDate()
{
    auto *column = qobject_cast<omFormLinkDateField *>(current);
    if (!column)
        return;
    const bool filtered = column->filter != Enums::Filter_No;
    pageField::EnableAll({ui->labelDate_BoundsTitle, ui->labelDate_Lower, ui->labelDate_Upper,
               ui->frameDate_Lower, ui->frameDate_Upper},
              filtered);
    loading = true;
    if (filtered) {
        const struct
        {
            const QString &text;
            QPushButton *no, *set;
            QSpinBox *offset;
            QLabel *days, *label;
        } bounds[] = {{column->lowerBound, ui->btnDate_LowerNo, ui->btnDate_LowerSet,
                       ui->spinDate_Lower, ui->labelDate_LowerDays, ui->labelDate_Lower},
                      {column->upperBound, ui->btnDate_UpperNo, ui->btnDate_UpperSet,
                       ui->spinDate_Upper, ui->labelDate_UpperDays, ui->labelDate_Upper}};
        for (const auto &bound : bounds) {
            const bool set = !bound.text.isEmpty();
            (set ? bound.set : bound.no)->setChecked(true);
            bound.offset->setEnabled(set);
            bound.days->setEnabled(set);
            bound.label->setEnabled(set);
            // Text that is no whole number reads 0.
            if (set)
                bound.offset->setValue(bound.text.toInt());
        }
    } else {
        ui->spinDate_Lower->setValue(0);
        ui->spinDate_Upper->setValue(0);
    }
    loading = false;
}

void propFormLink::dateFilterTypeChanged()
{
    const bool filtered = placementFrom(ui->btnDate_FilterBelow, ui->btnDate_FilterTab,
                                        ui->btnDate_FilterHidden) != Enums::Filter_No;
    pageField::EnableAll({ui->labelDate_BoundsTitle, ui->labelDate_Lower, ui->labelDate_Upper,
               ui->frameDate_Lower, ui->frameDate_Upper},
              filtered);
}

void propFormLink::dateBoundChanged(bool lower)
{
    if (loading)
        return;
    QPushButton *set = lower ? ui->btnDate_LowerSet : ui->btnDate_UpperSet;
    QSpinBox *offset = lower ? ui->spinDate_Lower : ui->spinDate_Upper;
    const bool on = set->isChecked();
    offset->setEnabled(on);
    (lower ? ui->labelDate_LowerDays : ui->labelDate_UpperDays)->setEnabled(on);
    auto *column = qobject_cast<omFormLinkDateField *>(current);
    if (!column)
        return;
    (lower ? column->lowerBound : column->upperBound) =
        on ? QString::number(offset->value()) : QString();
}

void propFormLink::dateInitialLowerChanged()
{
    dateBoundChanged(true);
}

void propFormLink::dateInitialUpperChanged()
{
    dateBoundChanged(false);
}

// Object links.

void propFormLink::loadObjLink()
{
    auto *column = qobject_cast<omFormLinkObjField *>(current);
    if (!column)
        return;
    objFilterTypeChanged();
    ui->editObjLink_Initial->setText(column->initialValue);
    if (column->filter != Enums::Filter_No) {
        ui->editObjLink_FilterInitial->setText(column->filterInitialValue);
        (column->filterEmpty ? ui->btnObjLink_EmptyApply : ui->btnObjLink_EmptyNo)
            ->setChecked(true);
    } else {
        // Only the screen: the column keeps its filter settings for a later placement.
        ui->editObjLink_FilterInitial->clear();
    }
    fillGotoBox();
}

void propFormLink::objFilterTypeChanged()
{
    const bool filtered = placementFrom(ui->btnObjLink_FilterBelow, ui->btnObjLink_FilterTab,
                                        ui->btnObjLink_FilterHidden) != Enums::Filter_No;
    pageField::EnableAll({ui->labelObjLink_Empty, ui->frameObjLink_Empty, ui->labelObjLink_FilterInitial,
               ui->editObjLink_FilterInitial},
              filtered);
    ui->editObjLink_FilterInitial->setPlaceholderText(
        filtered ? Translator::Tr(QStringLiteral("initial value of the filter")) : QString());
}

void propFormLink::objInitialValueEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkObjField *>(current))
        column->initialValue = text;
}

int *propFormLink::gotoTarget() const
{
    auto *column = qobject_cast<omFormLinkObjField *>(current);
    return column ? &column->gotoId : nullptr;
}

void propFormLink::objFilterByEmptyChanged()
{
    if (loading)
        return;
    if (auto *column = qobject_cast<omFormLinkObjField *>(current))
        column->filterEmpty = ui->btnObjLink_EmptyApply->isChecked();
}

// Composites.

void propFormLink::loadComposite()
{
    auto *column = qobject_cast<omFormLinkCompositeField *>(current);
    if (!column)
        return;
    loading = true;
    ui->boxComposite_ChildObject->setCurrentIndex(0);
    if (column->childObjectId != -1)
        idBox::SelectIfPresent(ui->boxComposite_ChildObject, column->childObjectId);
    ui->editComposite_Formula->setPlainText(column->listFormula);
    ui->editComposite_PostFormula->setText(column->additionalFormula);
    loading = false;
}

void propFormLink::compositeChildObjectChanged(int index)
{
    const bool chosen =
        idBox::At(ui->boxComposite_ChildObject, ui->boxComposite_ChildObject->currentIndex()) != -1;
    ui->editComposite_Formula->setEnabled(chosen);
    ui->editComposite_PostFormula->setEnabled(chosen);
    if (loading)
        return;
    if (auto *column = qobject_cast<omFormLinkCompositeField *>(current))
        column->childObjectId = idBox::At(ui->boxComposite_ChildObject, index);
}

void propFormLink::compositeFormulaChanged()
{
    if (loading)
        return;
    if (auto *column = qobject_cast<omFormLinkCompositeField *>(current))
        column->listFormula = ui->editComposite_Formula->toPlainText();
}

void propFormLink::compositePostFormulaEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkCompositeField *>(current))
        column->additionalFormula = text;
}
