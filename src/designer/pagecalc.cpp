#include "designer/pagecalc.h"
#include "ui_pagecalc.h"

#include "designer/smartplaintextedit.h"
#include "model/omcalcfield.h"

pageCalc::pageCalc(QWidget *parent) : pageField(Enums::FT_Calculation, parent), ui(new Ui::pageCalc)
{
    ui->setupUi(this);
    setupControls();
    translateTexts();
    updateLabelWidthes(ui->vl_Calc);
    connectSignalsToSlots();
}

pageCalc::~pageCalc()
{
    delete ui;
}

void pageCalc::setupControls()
{
    commonRows rows;
    rows.name = ui->editCalcName;
    rows.prefix = ui->editCalcPrefix;
    rows.display = {{ui->radio_CalcDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_CalcDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_CalcTab1, ui->radio_CalcTab2, ui->radio_CalcTab3, ui->radio_CalcTab4,
                 ui->radio_CalcTab5, ui->radio_CalcTab6, ui->radio_CalcTab7, ui->radio_CalcTab8};
    rows.newLine = ui->radio_CalcNewLineYes;
    rows.sameLine = ui->radio_CalcNewLineNo;
    rows.tooltip = ui->editCalcTooltip;
    rows.group = ui->boxCalcGroup;
    rows.groupSection = {ui->label_CalcGroupTitle, ui->label_CalcGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Calc);
    formulaEditor = new SmartPlainTextEdit(QString(), this);
    formulaEditor->setObjectName(QStringLiteral("editCalcFormula"));
    ui->gl_Calc->addWidget(formulaEditor, 7, 1);
    FitDecimalsSpin(ui->spinCalcDecimals);
}

void pageCalc::connectSignalsToSlots()
{
    connect(ui->spinCalcDecimals, qOverload<int>(&QSpinBox::valueChanged), this,
            &pageCalc::calcDecimalsChanged);
    connect(ui->editCalcSuffix, &QLineEdit::textEdited, this, &pageCalc::calcSuffixEdited);
    connect(formulaEditor, &QPlainTextEdit::textChanged, this, &pageCalc::calcFormulaChanged);
    connect(ui->radio_CalcHideFormula, &QPushButton::clicked, this,
            &pageCalc::calcShowCalculationChanged);
    connect(ui->radio_CalcShowFormula, &QPushButton::clicked, this,
            &pageCalc::calcShowCalculationChanged);
    setHelperEditors({formulaEditor}, HP_Calc);
}

void pageCalc::Load(omField *field, QStringList)
{
    auto *calc = static_cast<omCalcField *>(field);
    loadCommonTop(field);
    loading = true;
    ui->spinCalcDecimals->setValue(calc->decimals);
    ui->editCalcSuffix->setText(calc->suffix);
    formulaEditor->setPlainText(calc->formula);
    if (calc->showCalculation)
        ui->radio_CalcShowFormula->setChecked(true);
    else
        ui->radio_CalcHideFormula->setChecked(true);
    loadCommonBottom();
    loading = false;
}

void pageCalc::calcDecimalsChanged(int val)
{
    if (loading || !editedField)
        return;
    static_cast<omCalcField *>(editedField)->decimals = val;
}

void pageCalc::calcSuffixEdited(const QString &suf)
{
    if (editedField)
        static_cast<omCalcField *>(editedField)->suffix = suf;
}

void pageCalc::calcFormulaChanged()
{
    if (loading || !editedField)
        return;
    static_cast<omCalcField *>(editedField)->formula =
        CleanText(formulaEditor->toPlainText(), TC_Formula);
}

void pageCalc::calcShowCalculationChanged()
{
    if (editedField)
        static_cast<omCalcField *>(editedField)->showCalculation =
            ui->radio_CalcShowFormula->isChecked();
}
