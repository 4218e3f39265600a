#include "designer/pagecombi.h"
#include "ui_pagecombi.h"

#include "core/translator.h"
#include "designer/cappedtextedit.h"
#include "structure/valuelistparser.h"
#include "model/omcombifield.h"

pageCombi::pageCombi(QWidget *parent)
    : pageField(Enums::FT_Combination, parent), ui(new Ui::pageCombi)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Combi);
    connectSignalsToSlots();
}

pageCombi::~pageCombi()
{
    delete ui;
}

void pageCombi::setupControls()
{
    commonRows rows;
    rows.name = ui->editCombiName;
    rows.prefix = ui->editCombiPrefix;
    rows.display = {{ui->radio_CombiDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_CombiDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_CombiTab1, ui->radio_CombiTab2, ui->radio_CombiTab3,
                 ui->radio_CombiTab4, ui->radio_CombiTab5, ui->radio_CombiTab6,
                 ui->radio_CombiTab7, ui->radio_CombiTab8};
    rows.newLine = ui->radio_CombiNewLineYes;
    rows.sameLine = ui->radio_CombiNewLineNo;
    rows.tooltip = ui->editCombiTooltip;
    rows.filter = {{ui->radio_CombiFilterNo, Enums::Filter_No},
                   {ui->radio_CombiFilterBelow, Enums::Filter_Below},
                   {ui->radio_CombiFilterOnTab, Enums::Filter_Tab}};
    rows.ownFilter = true;
    rows.group = ui->boxCombiGroup;
    rows.groupSection = {ui->label_CombiGroupTitle, ui->label_CombiGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Combi);
    valuesEditor = new cappedTextEdit(2000, this);
    const QString hint = Translator::Tr(QStringLiteral("list of values through \",\""));
    valuesEditor->setToolTip(hint);
    valuesEditor->setPlaceholderText(hint);
    ui->gl_Combi->addWidget(valuesEditor, 5, 1);
    enableCondition(false);
}

void pageCombi::translateUi()
{
    translateTexts();
}

void pageCombi::connectSignalsToSlots()
{
    connect(ui->radio_CombiFilterNo, &QPushButton::clicked, this, &pageCombi::combiSetNoFilter);
    connect(ui->radio_CombiFilterBelow, &QPushButton::clicked, this,
            &pageCombi::combiSetFilterBelow);
    connect(ui->radio_CombiFilterOnTab, &QPushButton::clicked, this,
            &pageCombi::combiSetFilterOnTab);
    connect(valuesEditor, &QPlainTextEdit::textChanged, this, &pageCombi::combiVariantsChanged);
    for (QPushButton *button : {ui->radio_CombiConditionAnd, ui->radio_CombiConditionOr})
        connect(button, &QPushButton::clicked, this, &pageCombi::combiConditionChanged);
}

void pageCombi::enableCondition(bool on)
{
    ui->labelCombiCondition->setEnabled(on);
    ui->frameCombiCondition->setEnabled(on);
}

void pageCombi::Load(omField *field, QStringList)
{
    auto *combi = static_cast<omCombiField *>(field);
    loadCommonTop(field);
    loading = true;
    valuesEditor->Load(combi->variants.join(QStringLiteral(", ")));
    (combi->filterLogic ? ui->radio_CombiConditionAnd : ui->radio_CombiConditionOr)
        ->setChecked(true);
    enableCondition(combi->filter != Enums::Filter_No);
    loadCommonBottom();
    loading = false;
}

void pageCombi::setFilter(int filter)
{
    if (!editedField)
        return;
    editedField->filter = filter;
    enableCondition(filter != Enums::Filter_No);
}

void pageCombi::combiSetNoFilter()
{
    setFilter(Enums::Filter_No);
}

void pageCombi::combiSetFilterBelow()
{
    setFilter(Enums::Filter_Below);
}

void pageCombi::combiSetFilterOnTab()
{
    setFilter(Enums::Filter_Tab);
}

void pageCombi::combiVariantsChanged()
{
    if (loading || !editedField || !valuesEditor->Cut())
        return;
    static_cast<omCombiField *>(editedField)->variants =
        valueListParser::Parse(valuesEditor->toPlainText(), valueListParser::CombinationRules());
}

void pageCombi::combiConditionChanged()
{
    if (editedField)
        static_cast<omCombiField *>(editedField)->filterLogic =
            ui->radio_CombiConditionAnd->isChecked();
}
