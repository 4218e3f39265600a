#include "runtime/detail/modalsmsone.h"

#include "core/translator.h"
#include "model/omobject.h"
#include "model/omsmsfield.h"
#include "runtime/card/cardanswer.h"
#include "runtime/card/cardrequest.h"
#include "widgets/windowhost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

modalSMSOne::modalSMSOne(windowHost *host, ExportHelper *smsCatalogue, int objectId,
                         QWidget *parent)
    : sizeSavingDialog(parent), catalogue(smsCatalogue), objectId(objectId)
{
    setObjectName(QStringLiteral("modalSMSOne"));
    setWindowTitle(Translator::Tr(QStringLiteral("Send SMS")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    phone = new QLineEdit(this);
    phone->setObjectName(QStringLiteral("line_Phone"));
    phone->setReadOnly(true);
    form->addRow(Translator::Tr(QStringLiteral("Phone")), phone);
    layout->addLayout(form);
    message = new QPlainTextEdit(this);
    message->setObjectName(QStringLiteral("text_Message"));
    layout->addWidget(message, 1);
    state = new QLabel(this);
    state->setObjectName(QStringLiteral("lbl_State"));
    state->setWordWrap(true);
    layout->addWidget(state);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    send = new QPushButton(Translator::Tr(QStringLiteral("Send")), this);
    send->setObjectName(QStringLiteral("btn_Send"));
    send->setEnabled(false);
    auto *close = new QPushButton(Translator::Tr(QStringLiteral("Close")), this);
    close->setObjectName(QStringLiteral("btn_Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(send);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMW(host);
    readSize(host ? host->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Content);
}

void modalSMSOne::Init(int record, int fieldId, omSMSField *smsField, const QString &text)
{
    recId = record;
    smsFieldId = fieldId;
    phone->clear();
    message->setPlainText(text);
    send->setEnabled(false);
    state->setText(Translator::Tr(QStringLiteral("Reading the recipient...")));
    // The phone when it is a field of the record itself; the gateway's data come with the
    // gateway client.
    QList<int> fieldIds;
    QString phoneSource = smsField ? smsField->phoneSource : QString();
    phoneSource.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const omObject *object = mainWindow ? mainWindow->FindObj(objectId) : nullptr;
    const omField *phoneField = omObject::FindFieldByPrefixedName(object, phoneSource);
    phoneFieldId = phoneField ? phoneField->id : -1;
    if (phoneField)
        fieldIds << phoneFieldId;
    emit RequestData(Enums::RC_ReadSMS,
                     cardRequest::Values(objectId, QStringLiteral("t%1").arg(objectId),
                                         Enums::RSC_Values, recId, fieldIds)
                         .toUtf8());
}

void modalSMSOne::HandleSMSData(const QString &answer)
{
    const QList<cardAnswer::part> parts = cardAnswer::SplitBatch(answer);
    if (parts.isEmpty() || !parts.first().messages.isEmpty()) {
        state->setText(parts.isEmpty() ? answer : parts.first().messages);
        return;
    }
    const QList<cardAnswer::item> values = cardAnswer::Values(parts.first().fields.value(0));
    for (const cardAnswer::item &value : values) {
        if (value.first == phoneFieldId)
            phone->setText(value.second);
    }
    // Without a gateway client nothing can be sent from here.
    state->setText(Translator::Tr(QStringLiteral("No SMS gateway is available.")));
}
