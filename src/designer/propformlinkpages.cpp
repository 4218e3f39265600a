// The column panel's pages of Number, Calculation, Date, Object-link and Composite columns:
// totals and initial conditions, sums over a child object, initial date bounds, the go-to
// target and the data taken from a child object.
#include "designer/propformlink.h"
#include "ui_propformlink.h"

#include "core/translator.h"
#include "designer/gotobox.h"
#include "designer/idbox.h"
#include "designer/pagefield.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omformlinkcalcfield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

propFormLink::totalControls propFormLink::numberControls() const
{
    return {ui->labelNumber_Total,   ui->labelNumber_Initial,    ui->labelNumber_And,
            ui->btnNumber_TotalYes,  ui->btnNumber_TotalNo,      ui->btnNumber_FilterBelow,
            ui->btnNumber_FilterTab, ui->btnNumber_FilterHidden, ui->boxNumber_Cond1,
            ui->boxNumber_Cond2,     ui->spinNumber_Value1,      ui->spinNumber_Value2};
}

propFormLink::totalControls propFormLink::calcControls() const
{
    return {ui->labelCalc_Total,   ui->labelCalc_Initial,    ui->labelCalc_And,
            ui->btnCalc_TotalYes,  ui->btnCalc_TotalNo,      ui->btnCalc_FilterBelow,
            ui->btnCalc_FilterTab, ui->btnCalc_FilterHidden, ui->boxCalc_Cond1,
            ui->boxCalc_Cond2,     ui->spinCalc_Value1,      ui->spinCalc_Value2};
}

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
    // Operators read the same in every language.
    const QStringList operators{QString(),           QStringLiteral(">"),  QStringLiteral(">="),
                                QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                QStringLiteral("!=")};
    for (QComboBox *box :
         {ui->boxNumber_Cond1, ui->boxNumber_Cond2, ui->boxCalc_Cond1, ui->boxCalc_Cond2}) {
        box->clear();
        for (int i = 0; i < operators.size(); ++i)
            box->addItem(operators.at(i), i == 0 ? -1 : i);
    }
    for (QLineEdit *line : {ui->editString_Initial, ui->editRadio_Initial, ui->editCombi_Initial})
        line->setPlaceholderText(Translator::Tr(line->placeholderText()));
    for (QLineEdit *line : {ui->editObjLink_Initial, ui->editObjLink_FilterInitial}) {
        if (line->placeholderText().isEmpty())
            continue;
        const QString placeholder = Translator::Tr(line->placeholderText());
        line->setPlaceholderText(placeholder);
        line->setToolTip(placeholder + QStringLiteral("<br/>") + Translator::Tr(line->toolTip()));
    }
}

void propFormLink::connectPages()
{
    for (QPushButton *button : {ui->btnNumber_FilterBelow, ui->btnNumber_FilterTab,
                                ui->btnNumber_FilterHidden, ui->btnNumber_FilterNo})
        connect(button, &QPushButton::clicked, this, &propFormLink::numberFilterTypeChanged);
    connect(ui->boxNumber_SumObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::numberSumObjectChanged);
    connect(ui->boxNumber_SumField, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::numberSumFieldChanged);
    connect(ui->btnNumber_TotalYes, &QPushButton::clicked, this,
            &propFormLink::numberIsTotalChanged);
    connect(ui->btnNumber_TotalNo, &QPushButton::clicked, this,
            &propFormLink::numberIsTotalChanged);
    connect(ui->boxNumber_Cond1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::numberCondFirstChanged);
    connect(ui->boxNumber_Cond2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::numberCondSecondChanged);
    connect(ui->spinNumber_Value1, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::numberCondValue1Changed);
    connect(ui->spinNumber_Value2, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::numberCondValue2Changed);

    for (QPushButton *button : {ui->btnCalc_FilterBelow, ui->btnCalc_FilterTab,
                                ui->btnCalc_FilterHidden, ui->btnCalc_FilterNo})
        connect(button, &QPushButton::clicked, this, &propFormLink::calcFilterTypeChanged);
    connect(ui->btnCalc_TotalYes, &QPushButton::clicked, this, &propFormLink::calcIsTotalChanged);
    connect(ui->btnCalc_TotalNo, &QPushButton::clicked, this, &propFormLink::calcIsTotalChanged);
    connect(ui->boxCalc_Cond1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::calcCondFirstChanged);
    connect(ui->boxCalc_Cond2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::calcCondSecondChanged);
    connect(ui->spinCalc_Value1, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::calcCondValue1Changed);
    connect(ui->spinCalc_Value2, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::calcCondValue2Changed);

    for (QPushButton *button : {ui->btnDate_FilterBelow, ui->btnDate_FilterTab,
                                ui->btnDate_FilterHidden, ui->btnDate_FilterNo})
        connect(button, &QPushButton::clicked, this, &propFormLink::dateFilterTypeChanged);
    connect(ui->btnDate_LowerNo, &QPushButton::clicked, this,
            &propFormLink::dateInitialLowerChanged);
    connect(ui->btnDate_LowerSet, &QPushButton::clicked, this,
            &propFormLink::dateInitialLowerChanged);
    connect(ui->spinDate_Lower, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::dateInitialLowerChanged);
    connect(ui->btnDate_UpperNo, &QPushButton::clicked, this,
            &propFormLink::dateInitialUpperChanged);
    connect(ui->btnDate_UpperSet, &QPushButton::clicked, this,
            &propFormLink::dateInitialUpperChanged);
    connect(ui->spinDate_Upper, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormLink::dateInitialUpperChanged);

    for (QPushButton *button : {ui->btnObjLink_FilterBelow, ui->btnObjLink_FilterTab,
                                ui->btnObjLink_FilterHidden, ui->btnObjLink_FilterNo})
        connect(button, &QPushButton::clicked, this, &propFormLink::objFilterTypeChanged);
    connect(ui->editObjLink_Initial, &QLineEdit::textEdited, this,
            &propFormLink::objInitialValueEdited);
    connect(ui->editObjLink_FilterInitial, &QLineEdit::textEdited, this,
            &propFormLink::objFilterInitialValueEdited);
    connect(ui->boxObjLink_Goto, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::objGotoChanged);
    connect(ui->btnObjLink_EmptyApply, &QPushButton::clicked, this,
            &propFormLink::objFilterByEmptyChanged);
    connect(ui->btnObjLink_EmptyNo, &QPushButton::clicked, this,
            &propFormLink::objFilterByEmptyChanged);

    connect(ui->boxComposite_ChildObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormLink::compositeChildObjectChanged);
    connect(ui->editComposite_Formula, &QPlainTextEdit::textChanged, this,
            &propFormLink::compositeFormulaChanged);
    connect(ui->editComposite_PostFormula, &QLineEdit::textEdited, this,
            &propFormLink::compositePostFormulaEdited);
}

int propFormLink::placementFrom(QPushButton *below, QPushButton *tab, QPushButton *hidden)
{
    int placement = Enums::Filter_No;
    if (below->isChecked())
        placement = Enums::Filter_Below;
    else if (tab->isChecked())
        placement = Enums::Filter_Tab;
    else if (hidden && hidden->isChecked())
        placement = Enums::Filter_Hidden;
    if (current)
        current->filter = placement;
    return placement;
}

// Numbers and calculations.

void propFormLink::loadNumber(bool inner)
{
    loadCommon(PageNumber);
    auto *column = qobject_cast<omFormLinkNumberField *>(current);
    if (!column)
        return;
    loading = true;
    // A changed choice refills the field box through its slot.
    idBox::SelectIfPresent(ui->boxNumber_SumObject, column->sumObjectId);
    idBox::SelectIfPresent(ui->boxNumber_SumField, column->sumFid);
    loadTotal(numberControls(), inner);
    loading = false;
}

void propFormLink::loadCalc(bool inner)
{
    loadCommon(PageCalc);
    if (!qobject_cast<omFormLinkCalcField *>(current))
        return;
    loading = true;
    loadTotal(calcControls(), inner);
    loading = false;
}

void propFormLink::loadTotal(const totalControls &controls, bool inner)
{
    auto *column = qobject_cast<omFormLinkTotalField *>(current);
    // The inner column of a Link-to-field column has no total of its own.
    if (inner)
        column->total = false;
    (column->total ? controls.yes : controls.no)->setChecked(true);
    pageField::EnableAll({controls.totalLabel, controls.yes, controls.no}, !inner);
    const bool filtered = column->filter != Enums::Filter_No;
    pageField::EnableAll({controls.initialLabel, controls.andLabel, controls.op1, controls.op2,
               controls.value1, controls.value2},
              filtered);
    // A change runs its slot as a choice of the user's would, which writes the same values
    // back.
    const int first = controls.op1->findData(column->condition1.op);
    if (first >= 0) {
        controls.op1->setCurrentIndex(first);
        controls.value1->setValue(column->condition1.value);
    }
    const int second = controls.op2->findData(column->condition2.op);
    if (second >= 0) {
        controls.op2->setCurrentIndex(second);
        controls.value2->setValue(column->condition2.value);
    }
}

void propFormLink::totalFilterTypeChanged(const totalControls &controls)
{
    const bool filtered =
        placementFrom(controls.below, controls.tab, controls.hidden) != Enums::Filter_No;
    pageField::EnableAll({controls.initialLabel, controls.andLabel, controls.op1, controls.op2,
               controls.value1, controls.value2},
              filtered);
}

void propFormLink::conditionChanged(QComboBox *op, QSpinBox *value, bool first)
{
    auto *column = qobject_cast<omFormLinkTotalField *>(current);
    if (!column)
        return;
    const int chosen = idBox::At(op, op->currentIndex());
    (first ? column->condition1 : column->condition2).op = chosen;
    value->setEnabled(chosen != -1);
}

void propFormLink::conditionValueChanged(QSpinBox *box, int value, bool first)
{
    if (auto *column = qobject_cast<omFormLinkTotalField *>(current))
        (first ? column->condition1 : column->condition2).value = value;
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString::number(value)) + 12);
}

void propFormLink::numberFilterTypeChanged()
{
    totalFilterTypeChanged(numberControls());
}

void propFormLink::calcFilterTypeChanged()
{
    totalFilterTypeChanged(calcControls());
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

void propFormLink::numberCondFirstChanged(int)
{
    conditionChanged(ui->boxNumber_Cond1, ui->spinNumber_Value1, true);
}

void propFormLink::numberCondSecondChanged(int)
{
    conditionChanged(ui->boxNumber_Cond2, ui->spinNumber_Value2, false);
}

void propFormLink::numberCondValue1Changed(int value)
{
    conditionValueChanged(ui->spinNumber_Value1, value, true);
}

void propFormLink::numberCondValue2Changed(int value)
{
    conditionValueChanged(ui->spinNumber_Value2, value, false);
}

void propFormLink::calcCondFirstChanged(int)
{
    conditionChanged(ui->boxCalc_Cond1, ui->spinCalc_Value1, true);
}

void propFormLink::calcCondSecondChanged(int)
{
    conditionChanged(ui->boxCalc_Cond2, ui->spinCalc_Value2, false);
}

void propFormLink::calcCondValue1Changed(int value)
{
    conditionValueChanged(ui->spinCalc_Value1, value, true);
}

void propFormLink::calcCondValue2Changed(int value)
{
    conditionValueChanged(ui->spinCalc_Value2, value, false);
}

// Dates.

void propFormLink::loadDate()
{
    loadCommon(PageDate);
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
    loadCommon(PageObjLink);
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
    loading = true;
    QComboBox *box = ui->boxObjLink_Goto;
    box->clear();
    box->addItem(QString(), -1);
    const omObject *object = designer && form ? designer->FindObj(form->objectId) : nullptr;
    const omField *field = omObject::FindField(object, column->id);
    if (field && field->type == Enums::FT_Object) {
        const auto *link = static_cast<const omObjLinkField *>(field);
        if (const omObject *linked = designer->FindObj(link->objectId))
            gotoBox::Append(box, *designer, *linked, true);
    }
    idBox::SelectIfPresent(box, column->gotoId);
    loading = false;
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

void propFormLink::objFilterInitialValueEdited(QString text)
{
    if (auto *column = qobject_cast<omFormLinkObjField *>(current))
        column->filterInitialValue = text;
}

void propFormLink::objGotoChanged(int index)
{
    if (loading)
        return;
    if (auto *column = qobject_cast<omFormLinkObjField *>(current))
        column->gotoId = idBox::At(ui->boxObjLink_Goto, index);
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
    loadCommon(PageComposite);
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
