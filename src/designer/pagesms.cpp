#include "designer/pagesms.h"
#include "ui_pagesms.h"

#include "model/omsmsfield.h"

pageSMS::pageSMS(QWidget *parent) : pageField(Enums::FT_SMS, parent), ui(new Ui::pageSMS)
{
    ui->setupUi(this);
    setupControls();
    translateUi();
    updateLabelWidthes(ui->vl_Sms);
    connectSignalsToSlots();
}

pageSMS::~pageSMS()
{
    delete ui;
}

void pageSMS::setupControls()
{
    commonRows rows;
    rows.name = ui->editSmsName;
    rows.prefix = ui->editSmsPrefix;
    rows.tabs = {ui->radio_SmsTab1, ui->radio_SmsTab2, ui->radio_SmsTab3, ui->radio_SmsTab4,
                 ui->radio_SmsTab5, ui->radio_SmsTab6, ui->radio_SmsTab7, ui->radio_SmsTab8};
    rows.newLine = ui->radio_SmsNewLineYes;
    rows.sameLine = ui->radio_SmsNewLineNo;
    rows.group = ui->boxSmsGroup;
    rows.groupSection = {ui->label_SmsGroupTitle, ui->label_SmsGroup};
    setCommonRows(rows);
    setupInnerLayout(ui->vl_Sms);
}

void pageSMS::translateUi()
{
    // The reference placeholders stay in their written form.
    translateTexts();
}

void pageSMS::connectSignalsToSlots()
{
    connect(ui->editSmsPhone, &QLineEdit::textEdited, this, &pageSMS::smsPhoneEdited);
    connect(ui->editSmsGateway, &QLineEdit::textEdited, this, &pageSMS::smsGatewayEdited);
    connect(ui->boxSmsText, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageSMS::smsTextChanged);
    connect(ui->boxSmsDate, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageSMS::smsDateChanged);
    connect(ui->boxSmsTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageSMS::smsTimeChanged);
    connect(ui->boxSmsResult, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageSMS::smsResultChanged);
    for (QLineEdit *edit : {ui->editSmsPhone, ui->editSmsGateway}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
    }
}

QList<QPair<QComboBox *, int *>> pageSMS::fieldBoxes() const
{
    auto *sms = static_cast<omSMSField *>(editedField);
    return {{ui->boxSmsText, &sms->textFid},
            {ui->boxSmsDate, &sms->dateFid},
            {ui->boxSmsTime, &sms->timeFid},
            {ui->boxSmsResult, &sms->resultFid}};
}

void pageSMS::updateSmsBoxes()
{
    const bool wasLoading = loading;
    loading = true;
    FillIdCombo(ui->boxSmsText, FieldEntries(ownerObject, {Enums::FT_String, Enums::FT_Composite}),
                IC_Icons);
    FillIdCombo(ui->boxSmsDate, FieldEntries(ownerObject, {Enums::FT_Date}), IC_Icons);
    FillIdCombo(ui->boxSmsTime, FieldEntries(ownerObject, {Enums::FT_Time}), IC_Icons);
    FillIdCombo(ui->boxSmsResult, FieldEntries(ownerObject, {Enums::FT_String}), IC_Icons);
    loading = wasLoading;
}

void pageSMS::Load(omField *field)
{
    auto *sms = static_cast<omSMSField *>(field);
    loadCommonTop(field);
    loading = true;
    ui->editSmsPhone->setText(sms->phoneSource);
    ui->editSmsGateway->setText(sms->gatewaySource);
    for (const auto &box : fieldBoxes())
        SelectId(box.first, *box.second);
    loadCommonBottom();
    loading = false;
}

void pageSMS::smsPhoneEdited(const QString &phone)
{
    if (!loading && editedField)
        static_cast<omSMSField *>(editedField)->phoneSource = CleanText(phone, TC_Trimmed);
}

void pageSMS::smsGatewayEdited(const QString &gateway)
{
    if (!loading && editedField)
        static_cast<omSMSField *>(editedField)->gatewaySource = CleanText(gateway, TC_Trimmed);
}

void pageSMS::smsTextChanged(int idx)
{
    if (!loading && editedField)
        static_cast<omSMSField *>(editedField)->textFid = ui->boxSmsText->itemData(idx).toInt();
}

void pageSMS::smsDateChanged(int idx)
{
    if (!loading && editedField)
        static_cast<omSMSField *>(editedField)->dateFid = ui->boxSmsDate->itemData(idx).toInt();
}

void pageSMS::smsTimeChanged(int idx)
{
    if (!loading && editedField)
        static_cast<omSMSField *>(editedField)->timeFid = ui->boxSmsTime->itemData(idx).toInt();
}

void pageSMS::smsResultChanged(int idx)
{
    if (!loading && editedField)
        static_cast<omSMSField *>(editedField)->resultFid = ui->boxSmsResult->itemData(idx).toInt();
}
