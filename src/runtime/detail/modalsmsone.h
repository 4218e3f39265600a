#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QString>

class ExportHelper;
class SMSHelper;
class Ui_modalSMSOne;
class omSMSField;
class progressOverlay;

// The dialog that sends one SMS about a record: it reads the record's phone and the gateway
// record its SMS field points to (request 25), shows them with the text and sends on Send
// through its own gateway client. The result goes back as SendResult; the panel stores it.
class modalSMSOne : public sizeSavingDialog
{
    Q_OBJECT
public:
    // smsCatalogue: the panel's catalogue of the fields the phone and gateway names refer to.
    modalSMSOne(windowHost *host, ExportHelper *smsCatalogue, int objectId, QWidget *parent);
    ~modalSMSOne() override;

    // Starts over for one record; asks for nothing when the references are not in the
    // catalogue.
    void Init(int recordId, int fieldId, omSMSField *field, const QString &text);
    // Answer 25.
    void HandleSMSData(const QString &answer);
    // A request failed or was refused: a dialog waiting for answer 25 stops waiting. A message
    // on its way through the gateway keeps its overlay.
    void RequestFailed();

    int RecordId() const { return recordId; }
    // A message is on its way through the gateway.
    bool IsSending() const;
    // The message sent since the last Init has its result.
    bool ResultCame() const { return resultCame; }
    int SMSFieldId() const { return fieldId; }

public slots:
    // Closing while the gateway has not answered lets the attempt finish: its result still
    // goes to the record it was sent for.
    void reject() override;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    // recordId: the record the message was sent for, which the panel may have left since.
    void SendResult(int recordId, int ctrlNumber, QString result);

private slots:
    void sendClicked();
    void setSendResult(QString comment);

private:
    // The password's path: the gateway name's path ending at the gateway object's password
    // field, which the catalogue leaves out.
    QString passwordPath() const;
    void translateUi();
    void log(const QString &line) const;

    Ui_modalSMSOne *ui;
    progressOverlay *progress;
    // Answer 25 was asked for and has not come.
    bool awaitingValues = false;
    bool resultCame = false;
    SMSHelper *client;
    ExportHelper *catalogue;
    int objectId;
    int recordId = -1;
    int fieldId = -1;
    int phonePos = -1;
    int namePos = -1;
    int paramsPos = -1;
    int passwordPos = -1;
    // The attempt in flight: Init for another record may come before its result.
    int sentRecordId = -1;
    int sentFieldId = -1;
    QString phone;
    QString gatewayName;
    QString params;
    QString password;
};
