#include "designer/pageradio.h"
#include "ui_pageradio.h"

#include "core/translator.h"
#include "designer/cappedtextedit.h"
#include "structure/valuelistparser.h"
#include "model/omradiofield.h"

#include <QButtonGroup>

pageRadio::pageRadio(QWidget *parent) : pageField(Enums::FT_Switch, parent), ui(new Ui::pageRadio)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    connectSignalsToSlots();
    updateLabelWidthes(ui->vl_Radio);
}

pageRadio::~pageRadio()
{
    delete ui;
}

void pageRadio::setupControls()
{
    commonRows rows;
    rows.name = ui->editRadioName;
    rows.prefix = ui->editRadioPrefix;
    rows.display = {{ui->radio_RadioDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_RadioDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_RadioTab1, ui->radio_RadioTab2, ui->radio_RadioTab3,
                 ui->radio_RadioTab4, ui->radio_RadioTab5, ui->radio_RadioTab6,
                 ui->radio_RadioTab7, ui->radio_RadioTab8};
    rows.newLine = ui->radio_RadioNewLineYes;
    rows.sameLine = ui->radio_RadioNewLineNo;
    rows.tooltip = ui->editRadioTooltip;
    rows.filter = {{ui->radio_RadioFilterNo, Enums::Filter_No},
                   {ui->radio_RadioFilterBelow, Enums::Filter_Below},
                   {ui->radio_RadioFilterOnTab, Enums::Filter_Tab}};
    rows.ownFilter = true;
    rows.group = ui->boxRadioGroup;
    rows.groupSection = {ui->label_RadioGroupTitle, ui->label_RadioGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Radio);
    valuesEditor = new cappedTextEdit(2000, this);
    const QString hint = Translator::Tr(QStringLiteral("list of values through \",\""));
    valuesEditor->setToolTip(hint);
    valuesEditor->setPlaceholderText(hint);
    ui->gl_Radio->addWidget(valuesEditor, 5, 1);
    viewGroup = MakeChoiceGroup(this, {{ui->radio_RadioViewRow, Enums2::RV_Row},
                                       {ui->radio_RadioViewList, Enums2::RV_List}});
    styleGroup = MakeChoiceGroup(this, {{ui->radio_RadioStyleText, Enums2::RS_Text},
                                        {ui->radio_RadioStyleImages, Enums2::RS_Images}});
}

void pageRadio::translateUi()
{
    translateTexts();
    for (QLineEdit *edit : {ui->editRadioParamOut, ui->editRadioParamIn}) {
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(Translator::Tr(edit->placeholderText()));
    }
    setupCopyEdit(ui->editRadioCopy);
}

void pageRadio::connectSignalsToSlots()
{
    connect(ui->radio_RadioFilterNo, &QPushButton::clicked, this, &pageRadio::radioSetNoFilter);
    connect(ui->radio_RadioFilterBelow, &QPushButton::clicked, this,
            &pageRadio::radioSetFilterBelow);
    connect(ui->radio_RadioFilterOnTab, &QPushButton::clicked, this,
            &pageRadio::radioSetFilterOnTab);
    connect(ui->radio_RadioViewList, &QPushButton::clicked, this, &pageRadio::radioSetViewList);
    connect(ui->radio_RadioViewRow, &QPushButton::clicked, this, &pageRadio::radioSetViewRow);
    connect(ui->radio_RadioStyleText, &QPushButton::clicked, this, &pageRadio::radioSetStyleText);
    connect(ui->radio_RadioStyleImages, &QPushButton::clicked, this,
            &pageRadio::radioSetStyleImages);
    connect(valuesEditor, &QPlainTextEdit::textChanged, this, &pageRadio::radioVariantsChanged);
    connect(ui->editRadioInitial, &QLineEdit::textEdited, this, &pageRadio::radioInitialEdited);
    connect(ui->editRadioFilterDefault, &QLineEdit::textEdited, this,
            &pageRadio::radioFilterInitialEdited);
    connect(ui->editRadioParamOut, &QLineEdit::textEdited, this, &pageRadio::radioParamOutEdited);
    connect(ui->editRadioParamIn, &QLineEdit::textEdited, this, &pageRadio::radioParamInEdited);
    connect(ui->editRadioCopy, &QLineEdit::textEdited, this, &pageRadio::radioCopyEdited);
}

void pageRadio::Load(omField *field, QStringList detailTabs)
{
    auto *radio = static_cast<omRadioField *>(field);
    loadCommonTop(field);
    loading = true;
    valuesEditor->Load(radio->variants.join(QStringLiteral(", ")));
    CheckChoice(viewGroup, radio->view);
    CheckChoice(styleGroup, radio->style);
    ui->editRadioInitial->setText(radio->initialValue);
    loadCommonBottom();
    ui->editRadioFilterDefault->setText(radio->filterInitialValue);
    const bool filtered = radio->filter != Enums::Filter_No;
    ui->labelRadioParamIn->setEnabled(filtered);
    ui->editRadioParamIn->setEnabled(filtered);
    ui->editRadioParamOut->setText(radio->paramOut);
    ui->editRadioParamIn->setText(radio->paramIn);
    ui->editRadioCopy->setText(radio->copyFrom);
    loading = false;
    updateLabelWidthes(ui->vl_Radio);
    setTabTooltips(detailTabs);
}

void pageRadio::setFilter(int filter)
{
    if (!editedField)
        return;
    editedField->filter = filter;
    const bool filtered = filter != Enums::Filter_No;
    ui->labelRadioParamIn->setEnabled(filtered);
    ui->editRadioParamIn->setEnabled(filtered);
    if (!filtered) {
        // What the edit shows is what is kept, also when the filter comes back.
        ui->editRadioParamIn->clear();
        static_cast<omRadioField *>(editedField)->paramIn.clear();
    }
}

void pageRadio::radioSetNoFilter()
{
    setFilter(Enums::Filter_No);
}

void pageRadio::radioSetFilterBelow()
{
    setFilter(Enums::Filter_Below);
}

void pageRadio::radioSetFilterOnTab()
{
    setFilter(Enums::Filter_Tab);
}

void pageRadio::radioVariantsChanged()
{
    if (loading || !editedField || !valuesEditor->Cut())
        return;
    static_cast<omRadioField *>(editedField)->variants =
        valueListParser::Parse(valuesEditor->toPlainText(), valueListParser::SwitchRules());
}

void pageRadio::radioSetViewRow()
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->view = Enums2::RV_Row;
}

void pageRadio::radioSetViewList()
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->view = Enums2::RV_List;
}

void pageRadio::radioSetStyleText()
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->style = Enums2::RS_Text;
}

void pageRadio::radioSetStyleImages()
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->style = Enums2::RS_Images;
}

void pageRadio::radioInitialEdited(const QString &value)
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->initialValue = CleanText(value, TC_Trimmed);
}

void pageRadio::radioFilterInitialEdited(const QString &value)
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->filterInitialValue = CleanText(value, TC_Trimmed);
}

void pageRadio::radioParamOutEdited(const QString &value)
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->paramOut = CleanText(value, TC_Simplified);
}

void pageRadio::radioParamInEdited(const QString &value)
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->paramIn = CleanText(value, TC_Simplified);
}

void pageRadio::radioCopyEdited(const QString &value)
{
    if (editedField)
        static_cast<omRadioField *>(editedField)->copyFrom = CleanText(value, TC_Simplified);
}
