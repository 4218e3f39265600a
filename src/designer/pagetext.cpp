#include "designer/pagetext.h"
#include "ui_pagetext.h"

#include "designer/smartplaintextedit.h"
#include "model/omtextfield.h"

pageText::pageText(QWidget *parent) : pageField(Enums::FT_Text, parent), ui(new Ui::pageText)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Text);
    connectSignalsToSlots();
}

pageText::~pageText()
{
    delete ui;
}

void pageText::setupControls()
{
    // Shown again once the page is filled, so that loading does not flicker a bar.
    ui->scrollArea_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commonRows rows;
    rows.name = ui->editTextName;
    rows.prefix = ui->editTextPrefix;
    rows.display = {{ui->radio_TextDisplayList, Enums::FD_ListAndTab},
                    {ui->radio_TextDisplayTab, Enums::FD_Tab}};
    rows.tabs = {ui->radio_TextTab1, ui->radio_TextTab2, ui->radio_TextTab3, ui->radio_TextTab4,
                 ui->radio_TextTab5, ui->radio_TextTab6, ui->radio_TextTab7, ui->radio_TextTab8};
    rows.newLine = ui->radio_TextNewLineYes;
    rows.sameLine = ui->radio_TextNewLineNo;
    rows.tooltip = ui->editTextTooltip;
    rows.filter = {{ui->radio_TextFilterNo, Enums::Filter_No},
                   {ui->radio_TextFilterBelow, Enums::Filter_Below},
                   {ui->radio_TextFilterOnTab, Enums::Filter_Tab}};
    rows.group = ui->boxTextGroup;
    rows.groupSection = {ui->label_TextGroupTitle, ui->label_TextGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Text);
    initialEditor = new SmartPlainTextEdit(QString(), this);
    ui->gl_widgetInitial_Text->addWidget(initialEditor, 1, 1);
}

void pageText::translateUi()
{
    translateTexts();
    setupCopyEdit(ui->editTextCopy);
}

void pageText::connectSignalsToSlots()
{
    connect(initialEditor, &QPlainTextEdit::textChanged, this, &pageText::textInitialChanged);
    connect(ui->spinTextLineCount, qOverload<int>(&QSpinBox::valueChanged), this,
            &pageText::textLineCountChanged);
    connect(ui->editTextCopy, &QLineEdit::textEdited, this, &pageText::textCopyEdited);
}

void pageText::Load(omField *field, QStringList)
{
    auto *text = static_cast<omTextField *>(field);
    loadCommonTop(field);
    loading = true;
    initialEditor->setPlainText(text->initialValue);
    ui->spinTextLineCount->setValue(text->lineCount);
    ui->editTextCopy->setText(text->copyFrom);
    loadCommonBottom();
    loading = false;
    ui->scrollArea_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void pageText::textInitialChanged()
{
    if (loading || !editedField)
        return;
    static_cast<omTextField *>(editedField)->initialValue =
        CleanText(initialEditor->toPlainText(), TC_Trimmed);
}

void pageText::textLineCountChanged(int count)
{
    if (loading || !editedField)
        return;
    static_cast<omTextField *>(editedField)->lineCount = count;
}

void pageText::textCopyEdited(const QString &value)
{
    if (editedField)
        static_cast<omTextField *>(editedField)->copyFrom = value;
}
