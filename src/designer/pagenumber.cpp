#include "designer/pagenumber.h"
#include "ui_pagenumber.h"

#include "core/translator.h"
#include "model/omnumberfield.h"

pageNumber::pageNumber(QWidget *parent)
    : pageField(Enums::FT_Number, parent), ui(new Ui::pageNumber)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Number);
    connectSignalsToSlots();
}

pageNumber::~pageNumber()
{
    delete ui;
}

void pageNumber::setupControls()
{
    commonRows rows;
    rows.name = ui->editNumberName;
    rows.prefix = ui->editNumberPrefix;
    rows.display = {{ui->radio_NumberDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_NumberDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_NumberTab1, ui->radio_NumberTab2, ui->radio_NumberTab3,
                 ui->radio_NumberTab4, ui->radio_NumberTab5, ui->radio_NumberTab6,
                 ui->radio_NumberTab7, ui->radio_NumberTab8};
    rows.newLine = ui->radio_NumberNewLineYes;
    rows.sameLine = ui->radio_NumberNewLineNo;
    rows.tooltip = ui->editNumberTooltip;
    rows.group = ui->boxNumberGroup;
    rows.groupSection = {ui->label_NumberGroupTitle, ui->label_NumberGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Number);
    FitDecimalsSpin(ui->spinNumberDecimals);
    ui->label_NumberDepends->setEnabled(false);
    ui->boxNumberDepends->setEnabled(false);
}

void pageNumber::translateUi()
{
    translateTexts();
    setupCopyEdit(ui->editNumberCopy);
}

void pageNumber::connectSignalsToSlots()
{
    connect(ui->radio_NumberInitialValue, &QPushButton::clicked, this,
            &pageNumber::numberSetInitialValue);
    connect(ui->radio_NumberInitialMaxPlusOne, &QPushButton::clicked, this,
            &pageNumber::numberSetInitialMaxPlusOne);
    connect(ui->radio_NumberInitialLast, &QPushButton::clicked, this,
            &pageNumber::numberSetInitialLast);
    connect(ui->dspinNumberInitial, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &pageNumber::numInitialValueChanged);
    connect(ui->spinNumberDecimals, qOverload<int>(&QSpinBox::valueChanged), this,
            &pageNumber::numDecimalsChanged);
    connect(ui->editNumberSuffix, &QLineEdit::textEdited, this, &pageNumber::numSuffixEdited);
    connect(ui->editNumberCopy, &QLineEdit::textEdited, this, &pageNumber::numCopyEdited);
    connect(ui->boxNumberDepends, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageNumber::numDependsChanged);
}

void pageNumber::Load(omField *field, QStringList)
{
    auto *number = static_cast<omNumberField *>(field);
    loadCommonTop(field);
    loading = true;
    if (number->initialType == Enums::NI_MaxPlusOne)
        ui->radio_NumberInitialMaxPlusOne->setChecked(true);
    else if (number->initialType == Enums::NI_Last)
        ui->radio_NumberInitialLast->setChecked(true);
    else
        ui->radio_NumberInitialValue->setChecked(true);
    ui->spinNumberDecimals->setValue(number->decimals);
    ui->dspinNumberInitial->setValue(number->initialValue);
    ui->editNumberSuffix->setText(number->suffix);
    ui->editNumberCopy->setText(number->copyFrom);
    updateNumberBox();
    enableInitialRows(number->initialType);
    SelectId(ui->boxNumberDepends, number->maxDependency);
    loadCommonBottom();
    loading = false;
}

void pageNumber::enableInitialRows(int mode)
{
    const bool value = mode == Enums::NI_Value;
    const bool depends = mode == Enums::NI_MaxPlusOne;
    ui->label_NumberValue->setEnabled(value);
    ui->dspinNumberInitial->setEnabled(value);
    ui->label_NumberDepends->setEnabled(depends);
    ui->boxNumberDepends->setEnabled(depends);
}

void pageNumber::numberSetInitialValue()
{
    if (!editedField)
        return;
    static_cast<omNumberField *>(editedField)->initialType = Enums::NI_Value;
    enableInitialRows(Enums::NI_Value);
}

void pageNumber::numberSetInitialMaxPlusOne()
{
    if (!editedField)
        return;
    static_cast<omNumberField *>(editedField)->initialType = Enums::NI_MaxPlusOne;
    enableInitialRows(Enums::NI_MaxPlusOne);
}

void pageNumber::numberSetInitialLast()
{
    if (!editedField)
        return;
    static_cast<omNumberField *>(editedField)->initialType = Enums::NI_Last;
    enableInitialRows(Enums::NI_Last);
}

void pageNumber::numInitialValueChanged(double val)
{
    if (loading || !editedField)
        return;
    static_cast<omNumberField *>(editedField)->initialValue = val;
}

void pageNumber::numDecimalsChanged(int prec)
{
    // Fewer decimals round the shown value, which the spin box reports as a new value first.
    ui->dspinNumberInitial->setDecimals(prec);
    if (loading || !editedField)
        return;
    static_cast<omNumberField *>(editedField)->decimals = prec;
}

void pageNumber::numSuffixEdited(const QString &suf)
{
    if (editedField)
        static_cast<omNumberField *>(editedField)->suffix = suf;
}

void pageNumber::numCopyEdited(const QString &value)
{
    if (editedField)
        static_cast<omNumberField *>(editedField)->copyFrom = value;
}

void pageNumber::numDependsChanged()
{
    if (loading || !editedField)
        return;
    static_cast<omNumberField *>(editedField)->maxDependency =
        ui->boxNumberDepends->currentData().toInt();
}

void pageNumber::updateNumberBox()
{
    const bool wasLoading = loading;
    loading = true;
    FillIdCombo(ui->boxNumberDepends,
                FieldEntries(ownerObject, {Enums::FT_Object}, editedField ? editedField->id : -1),
                IC_Icons);
    loading = wasLoading;
}
