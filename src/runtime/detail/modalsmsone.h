#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QString>

class ExportHelper;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class omSMSField;

// The dialog that sends one SMS about a record. It asks for the recipient's phone through
// the host (request 25) and reports the gateway's answer as SendResult. This build has no
// gateway client: the message and phone are shown and Send stays off.
class modalSMSOne : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalSMSOne(windowHost *host, ExportHelper *smsCatalogue, int objectId, QWidget *parent);

    void Init(int recId, int smsFieldId, omSMSField *smsField, const QString &text);
    void HandleSMSData(const QString &answer);

    int RecordId() const { return recId; }
    int SMSFieldId() const { return smsFieldId; }

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    // The gateway's result text after a send.
    void SendResult(int smsFieldId, QString result);

private:
    ExportHelper *catalogue;
    int objectId;
    int recId = -1;
    int smsFieldId = -1;
    int phoneFieldId = -1;
    QLineEdit *phone;
    QPlainTextEdit *message;
    QLabel *state;
    QPushButton *send;
};
