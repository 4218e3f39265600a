#include "runtime/detail/modalsmsone.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omsmsfield.h"
#include "network/smsgateways.h"
#include "network/smshelper.h"
#include "runtime/sms/smsmailing.h"
#include "ui_modalsmsone.h"
#include "widgets/panelprogress.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QIcon>

namespace {
QString smsReference(QString name)
{
    return name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

const smsGatewayTable &smsNoGateways()
{
    static const smsGatewayTable none;
    return none;
}
} // namespace

modalSMSOne::modalSMSOne(windowHost *host, ExportHelper *smsCatalogue, int objectId,
                         QWidget *parent)
    : sizeSavingDialog(parent), ui(new Ui_modalSMSOne), catalogue(smsCatalogue), objectId(objectId)
{
    ui->setupUi(this);
    setMW(host);
    readSize(host ? host->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    translateUi();
    // Parented to the dialog, not to the main window: the panel makes a dialog per window,
    // and a client per dialog would otherwise pile up until the program ends.
    client =
        new SMSHelper(host ? host->SmsGateways() : smsNoGateways(), host && host->LogOn(), this);
    connect(client, &SMSHelper::SendResult, this, &modalSMSOne::setSendResult);
    if (host)
        ui->tabWidget->setIconSize(host->TabIconSize());
    progress = new progressOverlay(this, {0, progressOverlay::Events::ExceptUserInput});
    connect(progress->Panel(), &panelProgress::Cancel, client, &SMSHelper::Cancel);
    ui->ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui->ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Ok, ui->ctrl_Cancel}, true, false);
    ui->ctrl_Ok->setEnabled(false);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalSMSOne::sendClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalSMSOne::~modalSMSOne()
{
    delete ui;
}

void modalSMSOne::translateUi()
{
    setWindowTitle(Translator::Tr(QStringLiteral("SMS message")));
    ui->tabWidget->setTabText(0, Translator::Tr(QStringLiteral("SMS message")));
    ui->labelPhone->setText(Translator::Tr(QStringLiteral("Phone")));
    ui->labelGateway->setText(Translator::Tr(QStringLiteral("Gateway")));
    ui->labelText->setText(Translator::Tr(QStringLiteral("Text")));
    ui->ctrl_Ok->setText(Translator::Tr(QStringLiteral("Send")));
    ui->ctrl_Cancel->setText(Translator::Tr(QStringLiteral("Cancel")));
}

void modalSMSOne::log(const QString &line) const
{
    if (mainWindow && mainWindow->LogOn() && logger::instance())
        logger::instance()->Write(line);
}

void modalSMSOne::Init(int record, int smsFieldId, omSMSField *field, const QString &text)
{
    ui->ctrl_Ok->setEnabled(false);
    ui->linePhone->clear();
    ui->lineGateway->clear();
    ui->plainText->setPlainText(text);
    recordId = record;
    fieldId = smsFieldId;
    resultCame = false;
    phone.clear();
    gatewayName.clear();
    params.clear();
    password.clear();

    const auto position = [this](const QString &name) {
        return catalogue ? catalogue->IndexOf(name) : -1;
    };
    phonePos = position(smsReference(field ? field->phoneSource : QString()));
    const QString gateway = smsReference(field ? field->gatewaySource : QString());
    const QString entry = QStringLiteral("%1.%2");
    namePos = position(entry.arg(gateway, Translator::Tr(QStringLiteral("Name"))));
    paramsPos = position(entry.arg(gateway, Translator::Tr(QStringLiteral("Parameters"))));
    passwordPos = -1;
    if (phonePos == -1 || namePos == -1 || paramsPos == -1)
        return;
    QStringList items{QString::number(fieldId), QString::number(recordId)};
    for (int pos : {phonePos, namePos, paramsPos}) {
        items << QStringLiteral("%2%1%3").arg(Str::Sep4(), QString::number(pos),
                                              catalogue->paths.value(pos));
    }
    const QString password = passwordPath();
    if (!password.isEmpty()) {
        // A position no catalogue entry has.
        passwordPos = catalogue->names.size();
        items << QStringLiteral("%2%1%3").arg(Str::Sep4(), QString::number(passwordPos), password);
    }
    const QString request =
        QStringList{QString::number(objectId), QStringLiteral("t%1").arg(objectId),
                    QString::number(Enums::RSC_FormulaLinks), items.join(Str::Sep3())}
            .join(Str::Sep2());
    awaitingValues = true;
    progress->Show();
    emit RequestData(Enums::RC_ReadSMS, request.toUtf8());
}

bool modalSMSOne::IsSending() const
{
    return client->IsSending();
}

void modalSMSOne::RequestFailed()
{
    if (!awaitingValues)
        return;
    awaitingValues = false;
    progress->Hide();
}

void modalSMSOne::HandleSMSData(const QString &answer)
{
    awaitingValues = false;
    progress->Hide();
    const QStringList parts = answer.split(Str::Sep1(), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList halves = part.split(Str::SepM());
        if (halves.size() != 2)
            continue;
        if (!halves.at(0).isEmpty()) {
            if (mainWindow) {
                mainWindow->ResetWaitUrgentCode();
                mainWindow->HideProgress();
                mainWindow->msgBox(halves.at(0), Enums::MT_Error, this);
            }
            return;
        }
        const QStringList fields = halves.at(1).split(Str::Sep2());
        if (fields.size() < 2) {
            log(QStringLiteral("   fm (partsCount < 2)"));
            continue;
        }
        if (fields.at(0).toInt() != Enums::RSC_FormulaLinks)
            return;
        QStringList items = fields.at(1).split(Str::Sep3(), Qt::SkipEmptyParts);
        if (items.size() < 2) {
            log(QStringLiteral("   handleReadModal_FormulasResponse (list.count() < 2)"));
            if (mainWindow)
                mainWindow->HideProgress();
            return;
        }
        items.removeFirst();
        for (const QString &item : qAsConst(items)) {
            const QStringList pieces = item.split(Str::Sep4());
            if (pieces.size() != 2)
                continue;
            bool ok = false;
            const int pos = pieces.at(0).toInt(&ok);
            if (!ok)
                continue;
            if (pos == phonePos)
                phone = pieces.at(1);
            else if (pos == namePos)
                gatewayName = pieces.at(1);
            else if (pos == paramsPos)
                params = pieces.at(1);
            else if (pos == passwordPos)
                password = pieces.at(1);
        }
        ui->linePhone->setText(phone);
        ui->lineGateway->setText(gatewayName);
        ui->ctrl_Ok->setEnabled(!phone.isEmpty() && !gatewayName.isEmpty() && !params.isEmpty());
    }
}

QString modalSMSOne::passwordPath() const
{
    if (!catalogue || !mainWindow || namePos == -1)
        return QString();
    const int gatewayObjectId = catalogue->ids.value(namePos).first;
    const omField *field = smsMailing::GatewayFields(mainWindow->FindObj(gatewayObjectId)).password;
    if (!field)
        return QString();
    QStringList steps = catalogue->paths.value(namePos).split(Str::Sep5());
    steps.last() = QString::number(gatewayObjectId) + Str::Sep6() + QString::number(field->id);
    return steps.join(Str::Sep5());
}

void modalSMSOne::sendClicked()
{
    // The attempt still in flight ends first, with a result of its own.
    client->Cancel();
    ui->ctrl_Ok->setEnabled(false);
    sentRecordId = recordId;
    sentFieldId = fieldId;
    resultCame = false;
    progress->Show(Translator::Tr(QStringLiteral("Sending SMS")), true);
    client->TrySend(gatewayName, phone, ui->plainText->toPlainText(), params, password);
}

void modalSMSOne::setSendResult(QString comment)
{
    progress->Hide();
    const int record = sentRecordId;
    sentRecordId = -1;
    resultCame = true;
    emit SendResult(record, sentFieldId, comment);
}

void modalSMSOne::reject()
{
    progress->Hide();
    sizeSavingDialog::reject();
}
