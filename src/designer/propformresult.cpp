#include "designer/propformresult.h"
#include "ui_propformresult.h"

#include "core/translator.h"
#include "designer/gotobox.h"
#include "designer/idbox.h"
#include "designer/pagefield.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformrescombifield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumericfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

namespace {
// The buttons a page's "In list" and filter rows are made of; null where the page has none.
struct rowButtons
{
    QPushButton *show, *hide, *no, *below, *tab, *hidden;
};

void enableResultControls(const QList<QWidget *> &widgets, bool on)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(on);
}
} // namespace

propFormResult::propFormResult(QWidget *parent, sdiObjects *designer, omFormRes *form)
    : QWidget(parent), ui(new Ui::propFormResult), designer(designer), form(form)
{
    ui->setupUi(this);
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

propFormResult::numericControls propFormResult::numberControls() const
{
    return {ui->btnNumberTotalBottom,    ui->btnNumberTotalRow,    ui->btnNumberTotalNo,
            ui->btnNumberFilterBelow,    ui->btnNumberFilterTab,   ui->btnNumberFilterHidden,
            ui->labelNumberFilterInitial, ui->labelNumberAnd,      ui->boxNumberCondFirst,
            ui->boxNumberCondSecond,     ui->spinNumberFirst,      ui->spinNumberSecond};
}

propFormResult::numericControls propFormResult::calcControls() const
{
    return {ui->btnCalcTotalBottom,    ui->btnCalcTotalRow,  ui->btnCalcTotalNo,
            ui->btnCalcFilterBelow,    ui->btnCalcFilterTab, ui->btnCalcFilterHidden,
            ui->labelCalcFilterInitial, ui->labelCalcAnd,    ui->boxCalcCondFirst,
            ui->boxCalcCondSecond,     ui->spinCalcFirst,    ui->spinCalcSecond};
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
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label != ui->labelNumberAnd && label != ui->labelCalcAnd)
            label->setText(Translator::Tr(label->text()));
    }
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setText(Translator::Tr(button->text()));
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
    // Operators read the same in every language.
    const QStringList operators{QString(),           QStringLiteral(">"),  QStringLiteral(">="),
                                QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                QStringLiteral("!=")};
    for (QComboBox *box : {ui->boxNumberCondFirst, ui->boxNumberCondSecond,
                           ui->boxCalcCondFirst, ui->boxCalcCondSecond}) {
        box->clear();
        for (int i = 0; i < operators.size(); ++i)
            box->addItem(operators.at(i), i == 0 ? int(Enums::Op_None) : i);
    }
}

void propFormResult::updateLabelWidthes()
{
    // The search order: on equal lengths the first found wins.
    pageField::EqualLabelWidths({ui->ivl_String, ui->ivl_Number, ui->ivl_Date, ui->ivl_Radio,
                                 ui->ivl_Combi, ui->ivl_Obj, ui->ivl_Composite, ui->ivl_Calc});
}

void propFormResult::connectSignalsToSlots()
{
    for (QPushButton *button :
         {ui->btnStringShow, ui->btnNumberShow, ui->btnDateShow, ui->btnRadioShow,
          ui->btnCombiShow, ui->btnObjShow, ui->btnCalcShow, ui->btnCompositeShow})
        connect(button, &QPushButton::clicked, this, &propFormResult::fieldSetInList);
    for (QPushButton *button :
         {ui->btnStringHide, ui->btnNumberHide, ui->btnDateHide, ui->btnRadioHide,
          ui->btnCombiHide, ui->btnObjHide, ui->btnCalcHide, ui->btnCompositeHide})
        connect(button, &QPushButton::clicked, this, &propFormResult::fieldSetHidden);
    for (QPushButton *button : {ui->btnStringFilterNo, ui->btnRadioFilterNo, ui->btnCombiFilterNo,
                                ui->btnObjFilterNo, ui->btnCompositeFilterNo})
        connect(button, &QPushButton::clicked, this, &propFormResult::fieldSetNoFilter);
    for (QPushButton *button :
         {ui->btnStringFilterBelow, ui->btnRadioFilterBelow, ui->btnCombiFilterBelow,
          ui->btnObjFilterBelow, ui->btnCompositeFilterBelow})
        connect(button, &QPushButton::clicked, this, &propFormResult::fieldSetFilterBelow);
    for (QPushButton *button : {ui->btnStringFilterTab, ui->btnRadioFilterTab,
                                ui->btnCombiFilterTab, ui->btnObjFilterTab,
                                ui->btnCompositeFilterTab})
        connect(button, &QPushButton::clicked, this, &propFormResult::fieldSetFilterOnTab);
    for (QPushButton *button :
         {ui->btnRadioFilterHidden, ui->btnCombiFilterHidden, ui->btnObjFilterHidden})
        connect(button, &QPushButton::clicked, this, &propFormResult::fieldSetHiddenFilter);
    // After the placement slots above, so that the field's filter is already written.
    for (QPushButton *button : {ui->btnObjFilterBelow, ui->btnObjFilterTab,
                                ui->btnObjFilterHidden, ui->btnObjFilterNo})
        connect(button, &QPushButton::clicked, this, &propFormResult::objFilterTypeChanged);

    for (QPushButton *button : {ui->btnNumberFilterBelow, ui->btnNumberFilterTab,
                                ui->btnNumberFilterHidden, ui->btnNumberFilterNo})
        connect(button, &QPushButton::clicked, this, &propFormResult::numberFilterTypeChanged);
    for (QPushButton *button :
         {ui->btnNumberTotalBottom, ui->btnNumberTotalRow, ui->btnNumberTotalNo})
        connect(button, &QPushButton::clicked, this, &propFormResult::numberTotalChanged);
    connect(ui->boxNumberCondFirst, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormResult::numberCondFirstChanged);
    connect(ui->boxNumberCondSecond, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormResult::numberCondSecondChanged);
    connect(ui->spinNumberFirst, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormResult::numberCondValue1Changed);
    connect(ui->spinNumberSecond, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormResult::numberCondValue2Changed);

    for (QPushButton *button : {ui->btnCalcFilterBelow, ui->btnCalcFilterTab,
                                ui->btnCalcFilterHidden, ui->btnCalcFilterNo})
        connect(button, &QPushButton::clicked, this, &propFormResult::calcFilterTypeChanged);
    for (QPushButton *button : {ui->btnCalcTotalBottom, ui->btnCalcTotalRow, ui->btnCalcTotalNo})
        connect(button, &QPushButton::clicked, this, &propFormResult::calcTotalChanged);
    connect(ui->boxCalcCondFirst, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormResult::calcCondFirstChanged);
    connect(ui->boxCalcCondSecond, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormResult::calcCondSecondChanged);
    connect(ui->spinCalcFirst, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormResult::calcCondValue1Changed);
    connect(ui->spinCalcSecond, qOverload<int>(&QSpinBox::valueChanged), this,
            &propFormResult::calcCondValue2Changed);

    connect(ui->editRadioInitialFilter, &QLineEdit::textEdited, this,
            &propFormResult::radioFilterInitialEdited);
    connect(ui->editCombiInitialFilter, &QLineEdit::textEdited, this,
            &propFormResult::combiFilterInitialEdited);
    connect(ui->boxObjGoto, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &propFormResult::objGotoChanged);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this,
            &propFormResult::objFilterInitialValueEdited);
}

int propFormResult::CurrentPage() const
{
    return ui->stackedWidget->currentIndex();
}

void propFormResult::LoadEmpty()
{
    ui->stackedWidget->setCurrentIndex(PageEmpty);
}

void propFormResult::LoadField(omFormResField *field)
{
    current = field;
    if (!field) {
        LoadEmpty();
        return;
    }
    switch (field->type) {
    case Enums::FT_String:
        loadCommon(PageString);
        break;
    case Enums::FT_Number:
        loadNumeric(PageNumber, numberControls());
        break;
    case Enums::FT_Date:
        loadCommon(PageDate);
        break;
    case Enums::FT_Switch: {
        loadCommon(PageRadio);
        ui->editRadioInitialFilter->setEnabled(field->filter != Enums::Filter_No);
        const auto *radio = qobject_cast<omFormResRadioField *>(field);
        ui->editRadioInitialFilter->setText(radio ? radio->filterInitialValue : QString());
        break;
    }
    case Enums::FT_Composite:
        loadCommon(PageComposite);
        break;
    case Enums::FT_Object:
        loadObjLink();
        break;
    case Enums::FT_Combination: {
        loadCommon(PageCombi);
        ui->editCombiInitialFilter->setEnabled(field->filter != Enums::Filter_No);
        const auto *combi = qobject_cast<omFormResCombiField *>(field);
        ui->editCombiInitialFilter->setText(combi ? combi->filterInitialValue : QString());
        break;
    }
    case Enums::FT_Calculation:
        loadNumeric(PageCalc, calcControls());
        break;
    case Enums::FT_FieldLink:
        loadFieldLink();
        break;
    default:
        LoadEmpty();
        break;
    }
}

void propFormResult::loadCommon(int page)
{
    rowButtons buttons{};
    switch (page) {
    case PageString:
        buttons = {ui->btnStringShow,        ui->btnStringHide,      ui->btnStringFilterNo,
                   ui->btnStringFilterBelow, ui->btnStringFilterTab, nullptr};
        break;
    case PageNumber:
        buttons = {ui->btnNumberShow,        ui->btnNumberHide,      ui->btnNumberFilterNo,
                   ui->btnNumberFilterBelow, ui->btnNumberFilterTab, ui->btnNumberFilterHidden};
        break;
    case PageDate:
        buttons = {ui->btnDateShow, ui->btnDateHide, nullptr, nullptr, nullptr, nullptr};
        break;
    case PageRadio:
        buttons = {ui->btnRadioShow,        ui->btnRadioHide,      ui->btnRadioFilterNo,
                   ui->btnRadioFilterBelow, ui->btnRadioFilterTab, ui->btnRadioFilterHidden};
        break;
    case PageCombi:
        buttons = {ui->btnCombiShow,        ui->btnCombiHide,      ui->btnCombiFilterNo,
                   ui->btnCombiFilterBelow, ui->btnCombiFilterTab, ui->btnCombiFilterHidden};
        break;
    case PageObjLink:
        buttons = {ui->btnObjShow,        ui->btnObjHide,      ui->btnObjFilterNo,
                   ui->btnObjFilterBelow, ui->btnObjFilterTab, ui->btnObjFilterHidden};
        break;
    case PageCalc:
        buttons = {ui->btnCalcShow,        ui->btnCalcHide,      ui->btnCalcFilterNo,
                   ui->btnCalcFilterBelow, ui->btnCalcFilterTab, ui->btnCalcFilterHidden};
        break;
    case PageComposite:
        buttons = {ui->btnCompositeShow,        ui->btnCompositeHide,
                   ui->btnCompositeFilterNo,    ui->btnCompositeFilterBelow,
                   ui->btnCompositeFilterTab,   nullptr};
        break;
    default:
        break;
    }
    ui->stackedWidget->setCurrentIndex(page);
    if (!buttons.show || !current)
        return;
    (current->inList ? buttons.show : buttons.hide)->setChecked(true);
    if (!buttons.no)
        return;
    QPushButton *placement = buttons.no;
    if (current->filter == Enums::Filter_Below)
        placement = buttons.below;
    else if (current->filter == Enums::Filter_Tab)
        placement = buttons.tab;
    else if (current->filter == Enums::Filter_Hidden && buttons.hidden)
        placement = buttons.hidden;
    placement->setChecked(true);
}

void propFormResult::loadNumeric(int page, const numericControls &controls)
{
    loadCommon(page);
    auto *field = qobject_cast<omFormResNumericField *>(current);
    if (!field)
        return;
    QPushButton *total = controls.totalNo;
    if (field->total == Enums::TV_Bottom)
        total = controls.bottom;
    else if (field->total == Enums::TV_Row)
        total = controls.row;
    total->setChecked(true);
    loading = true;
    enableResultControls({controls.initial, controls.andLabel, controls.first, controls.second,
               controls.firstValue, controls.secondValue},
              field->filter != Enums::Filter_No);
    // Where a choice changes, its slot runs and writes back the field's own values.
    const int cond1 = field->filterCond1, value1 = field->filterValue1;
    const int cond2 = field->filterCond2, value2 = field->filterValue2;
    const int first = controls.first->findData(cond1);
    if (first >= 0) {
        controls.first->setCurrentIndex(first);
        controls.firstValue->setValue(value1);
    }
    const int second = controls.second->findData(cond2);
    if (second >= 0) {
        controls.second->setCurrentIndex(second);
        controls.secondValue->setValue(value2);
    }
    loading = false;
}

void propFormResult::loadObjLink()
{
    loadCommon(PageObjLink);
    auto *field = qobject_cast<omFormResObjField *>(current);
    if (!field)
        return;
    objFilterTypeChanged();
    loading = true;
    QComboBox *box = ui->boxObjGoto;
    box->clear();
    box->addItem(QString(), -1);
    if (field->filter != Enums::Filter_No)
        ui->editObjFilterInitValue->setText(field->filterInitialValue);
    const omObject *object = designer && form ? designer->FindObj(form->objectId) : nullptr;
    const omField *definition = omObject::FindField(object, field->id);
    if (definition && definition->type == Enums::FT_Object) {
        const auto *link = static_cast<const omObjLinkField *>(definition);
        if (const omObject *linked = designer->FindObj(link->objectId))
            gotoBox::Append(box, *designer, *linked, true);
    }
    // A target that is neither leaves the empty entry shown and the field's own untouched.
    idBox::SelectIfPresent(box, field->gotoId);
    loading = false;
}

void propFormResult::loadFieldLink()
{
    auto *link = qobject_cast<omFormResFLinkField *>(current);
    if (!link || !link->InnerField()) {
        LoadEmpty();
        return;
    }
    const omObject *object = designer && form ? designer->FindObj(form->objectId) : nullptr;
    const omField *definition = omObject::FindField(object, link->id);
    if (definition && definition->type == Enums::FT_FieldLink)
        LoadField(link->InnerField());
    else
        LoadEmpty();
}

void propFormResult::fieldSetInList()
{
    if (current)
        current->inList = true;
}

void propFormResult::fieldSetHidden()
{
    if (current)
        current->inList = false;
}

void propFormResult::setFilter(int placement)
{
    if (!current)
        return;
    current->filter = placement;
    const bool on = placement != Enums::Filter_No;
    if (current->type == Enums::FT_Switch)
        ui->editRadioInitialFilter->setEnabled(on);
    else if (current->type == Enums::FT_Combination)
        ui->editCombiInitialFilter->setEnabled(on);
}

void propFormResult::fieldSetNoFilter()
{
    setFilter(Enums::Filter_No);
}

void propFormResult::fieldSetFilterBelow()
{
    setFilter(Enums::Filter_Below);
}

void propFormResult::fieldSetFilterOnTab()
{
    setFilter(Enums::Filter_Tab);
}

void propFormResult::fieldSetHiddenFilter()
{
    setFilter(Enums::Filter_Hidden);
}

void propFormResult::objFilterTypeChanged()
{
    const bool filtered = current && current->filter != Enums::Filter_No;
    enableResultControls({ui->labelObjFilterInitValue, ui->editObjFilterInitValue}, filtered);
    if (filtered) {
        ui->editObjFilterInitValue->setPlaceholderText(
            Translator::Tr(QStringLiteral("initial value of the filter")));
    } else {
        // Only the screen: the field keeps its initial value for a later placement.
        ui->editObjFilterInitValue->clear();
        ui->editObjFilterInitValue->setPlaceholderText(QString());
    }
}

void propFormResult::numericFilterChanged(const numericControls &controls)
{
    int placement = Enums::Filter_No;
    if (controls.below->isChecked())
        placement = Enums::Filter_Below;
    else if (controls.tab->isChecked())
        placement = Enums::Filter_Tab;
    else if (controls.hidden->isChecked())
        placement = Enums::Filter_Hidden;
    if (current)
        current->filter = placement;
    enableResultControls({controls.initial, controls.andLabel, controls.first, controls.second,
               controls.firstValue, controls.secondValue},
              placement != Enums::Filter_No);
}

void propFormResult::numericTotalChanged(const numericControls &controls)
{
    auto *field = qobject_cast<omFormResNumericField *>(current);
    if (!field)
        return;
    if (controls.bottom->isChecked())
        field->total = Enums::TV_Bottom;
    else if (controls.row->isChecked())
        field->total = Enums::TV_Row;
    else
        field->total = Enums::TV_None;
}

void propFormResult::conditionChanged(QComboBox *box, QSpinBox *value, int idx, bool first)
{
    const int kind = idBox::At(box, idx);
    value->setEnabled(kind != Enums::Op_None);
    if (auto *field = qobject_cast<omFormResNumericField *>(current))
        (first ? field->filterCond1 : field->filterCond2) = kind;
}

void propFormResult::conditionValueChanged(QSpinBox *box, int value, bool first)
{
    if (auto *field = qobject_cast<omFormResNumericField *>(current))
        (first ? field->filterValue1 : field->filterValue2) = value;
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString::number(value)) + 12);
}

void propFormResult::numberFilterTypeChanged()
{
    numericFilterChanged(numberControls());
}

void propFormResult::numberTotalChanged()
{
    numericTotalChanged(numberControls());
}

void propFormResult::numberCondFirstChanged(int idx)
{
    conditionChanged(ui->boxNumberCondFirst, ui->spinNumberFirst, idx, true);
}

void propFormResult::numberCondSecondChanged(int idx)
{
    conditionChanged(ui->boxNumberCondSecond, ui->spinNumberSecond, idx, false);
}

void propFormResult::numberCondValue1Changed(int value)
{
    conditionValueChanged(ui->spinNumberFirst, value, true);
}

void propFormResult::numberCondValue2Changed(int value)
{
    conditionValueChanged(ui->spinNumberSecond, value, false);
}

void propFormResult::calcFilterTypeChanged()
{
    numericFilterChanged(calcControls());
}

void propFormResult::calcTotalChanged()
{
    numericTotalChanged(calcControls());
}

void propFormResult::calcCondFirstChanged(int idx)
{
    conditionChanged(ui->boxCalcCondFirst, ui->spinCalcFirst, idx, true);
}

void propFormResult::calcCondSecondChanged(int idx)
{
    conditionChanged(ui->boxCalcCondSecond, ui->spinCalcSecond, idx, false);
}

void propFormResult::calcCondValue1Changed(int value)
{
    conditionValueChanged(ui->spinCalcFirst, value, true);
}

void propFormResult::calcCondValue2Changed(int value)
{
    conditionValueChanged(ui->spinCalcSecond, value, false);
}

void propFormResult::radioFilterInitialEdited(QString initial)
{
    if (auto *field = qobject_cast<omFormResRadioField *>(current))
        field->filterInitialValue = initial;
}

void propFormResult::combiFilterInitialEdited(QString initial)
{
    if (auto *field = qobject_cast<omFormResCombiField *>(current))
        field->filterInitialValue = initial;
}

void propFormResult::objGotoChanged(int idx)
{
    if (loading)
        return;
    if (auto *field = qobject_cast<omFormResObjField *>(current))
        field->gotoId = idBox::At(ui->boxObjGoto, idx);
}

void propFormResult::objFilterInitialValueEdited(QString initial)
{
    if (auto *field = qobject_cast<omFormResObjField *>(current))
        field->filterInitialValue = initial;
}
