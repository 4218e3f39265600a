#include "designer/pagecomposite.h"
#include "ui_pagecomposite.h"

#include "designer/smartplaintextedit.h"
#include "model/omcompositefield.h"

pageComposite::pageComposite(QWidget *parent)
    : pageField(Enums::FT_Composite, parent), ui(new Ui::pageComposite)
{
    ui->setupUi(this);
    setupControls();
    translateTexts();
    updateLabelWidthes(ui->vl_Composite);
    connectSignalsToSlots();
}

pageComposite::~pageComposite()
{
    delete ui;
}

void pageComposite::setupControls()
{
    commonRows rows;
    rows.name = ui->editCompositeName;
    rows.prefix = ui->editCompositePrefix;
    rows.display = {{ui->radio_CompositeDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_CompositeDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_CompositeTab1, ui->radio_CompositeTab2, ui->radio_CompositeTab3,
                 ui->radio_CompositeTab4, ui->radio_CompositeTab5, ui->radio_CompositeTab6,
                 ui->radio_CompositeTab7, ui->radio_CompositeTab8};
    rows.newLine = ui->radio_CompositeNewLineYes;
    rows.sameLine = ui->radio_CompositeNewLineNo;
    rows.tooltip = ui->editCompositeTooltip;
    rows.filter = {{ui->radio_CompositeFilterNo, Enums::Filter_No},
                   {ui->radio_CompositeFilterBelow, Enums::Filter_Below},
                   {ui->radio_CompositeFilterOnTab, Enums::Filter_Tab}};
    rows.group = ui->boxCompositeGroup;
    rows.groupSection = {ui->label_CompositeGroupTitle, ui->label_CompositeGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Composite);
    formulaEditor = new SmartPlainTextEdit(QString(), this);
    formulaEditor->setObjectName(QStringLiteral("editCompositeFormula"));
    ui->gl_Composite->addWidget(formulaEditor, 5, 1);
}

void pageComposite::connectSignalsToSlots()
{
    connect(formulaEditor, &QPlainTextEdit::textChanged, this,
            &pageComposite::compositeFormulaChanged);
    connect(ui->ctrl_CompositeApply, &QPushButton::clicked, this,
            &pageComposite::compositeApplyFormula);
    setHelperEditors({formulaEditor}, HP_Composite);
}

void pageComposite::Load(omField *field, QStringList)
{
    loadCommonTop(field);
    loading = true;
    formulaEditor->setPlainText(static_cast<omCompositeField *>(field)->formula);
    loadCommonBottom();
    loading = false;
}

void pageComposite::compositeFormulaChanged()
{
    if (loading || !editedField)
        return;
    static_cast<omCompositeField *>(editedField)->formula =
        CleanText(formulaEditor->toPlainText(), TC_Formula);
}

void pageComposite::compositeApplyFormula()
{
    if (editedField)
        emit ApplyCompositeFormula(editedField->id);
}
