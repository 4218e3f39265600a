#pragma once

#include "core/enums.h"
#include "runtime/formrequestroad.h"
#include "runtime/viewform.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class ExportHelper;
class SMSHelper;
class Ui_viewFormSMS;
class areaDetail;
class areaList;
class avSublistEqual;
class ctrlFilter;
class omForm;
class omFormSMS;
class omObject;
class tabFilter;
class windowHost;

// The window of an SMS-mailing form: the messages in a paged, filtered list, the current
// message in a detail panel, and its recipients (the link records of message and recipient)
// beside it. Picked recipients get the message text filled with their own values; Send hands
// every recipient's text to the gateway client one after another and stores the date, time
// and result of each attempt in its link record.
class viewFormSMS : public viewForm
{
    Q_OBJECT
public:
    // form: an omFormSMS.
    viewFormSMS(windowHost *mainWindow, omForm *form, QWidget *parent = nullptr);
    ~viewFormSMS() override;

    void Clear() override;
    QString EndWorkBeforeClearing() override;
    int CurrentRecordId() const override { return curRecId; }
    // A mailing is in progress.
    bool IsSending() const;

public slots:
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel) override;
    void LoadData(int rIdToSel, bool warnOnNavFail) override;
    void LoadNext();
    void HandleAnswer(int code, const QByteArray &data) override;
    void RequestFailed(int code) override;
    QString FailureNote() override;
    void saveSplitters();

private slots:
    void openModal(int objId, int recId, int tabCode, bool copy);
    void openModalEqual(int objId, int recId);
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void sublistRecordChanged(int recId);
    void editClicked(int recId);
    void listRecordDblClicked(int recId);
    void deleteRecord(int recId, bool confirmDel);
    void deleteSublistRecord(int childObjId, int recId);
    void deleteSublistRecordReally(int childObjId, int recId);
    void applyFilter(bool changed);
    void equalLinkSelectMulti(int sn, QHash<int, QString> recIdsNames);
    void sendClicked();
    void stopClicked();
    void sendOne(int recId);
    void writeSendResult(QString comment);
    void gatewayAnswered(QString result);

private:
    bool validateForm();
    void formError(const QString &text);
    void readSplitters();
    QString splitterKey(const QString &name) const;
    QString getFiltersStr(int recId) const;
    QString getRequest4AreaDetail(bool withRecId) const;
    QString getRequest4Sublist(const QStringList &ids) const;
    void request4SublistOneRecord(const QString &recId);
    void requestGateways();
    void handleGateways(const QString &answer);
    void requestRecipientExtraFields_Next();
    void handleFieldValues(const QString &answer);
    void handleReadModal_FormulasResponse(const QString &data);
    void sendAddRecipientRequest_Next();
    void handleAdded(const QString &answer);
    void handleSublistRow(const QString &answer);
    void sendNext(bool first);
    // A result could not be stored: the mailing ends where it is.
    void endMailing();
    // What the user is told of the recipients whose message may have gone out unrecorded;
    // empty for none.
    QString unrecordedNote() const;
    QString currentPhone() const;
    void setUI(bool sending);
    void updateProgress();
    void log(const QString &line) const;

    Ui_viewFormSMS *ui;
    windowHost *mainWindow;
    omFormSMS *form;
    int msgObjId = -1;
    omObject *msgObject = nullptr;
    areaList *listArea = nullptr;
    areaDetail *detailArea = nullptr;
    ctrlFilter *filterBelow = nullptr;
    ctrlFilter *filterTab = nullptr;
    tabFilter *filterHolder = nullptr;
    avSublistEqual *recipients = nullptr;
    ExportHelper *exportHelper = nullptr;
    SMSHelper *smsHelper = nullptr;

    int curRecId = -1;
    int prevRecId = -1;
    QList<int> tabs;
    bool keepRecOnApply = true;
    int loadStep = 0;
    bool warnOnNavFail = false;
    bool fillingList = false;
    formRequestRoad road;

    bool formValid = false;
    omObject *linkObject = nullptr;
    int linkObjId = -1;
    QString linkTable;
    int recipientColumn = 2;
    int messageColumn = 1;
    int linkTextFid = -1;
    QString gwNameKey;
    QString gwParamsKey;
    QString gwPasswordKey;
    QString currentRowId;
    QStringList sendQueue;
    QString currentGateway;
    int progressStep = 0;
    QMap<QString, QHash<QString, QString>> gateways;
    bool stopRequested = false;
    // Kept in the picker's order.
    QList<QPair<int, QString>> pendingRecipients;
    QString textTemplate;
    QString messageText;
    QStringList templateNames;
    QList<int> templateKeys;
    // A mailing step waits for the answer of its own request 41.
    bool rowForMailing = false;
    // The gateway client is being handed the current recipient's message: a result it reports
    // meanwhile means nothing went out.
    bool attempting = false;
    // The current recipient's message may have reached the gateway.
    bool messageOut = false;
    // The current recipient's result has been sent to be stored and is not answered yet.
    bool storePending = false;
    // The phones of the recipients whose message may have gone out while its result was not
    // stored.
    QStringList unrecorded;
    // Handed to the main window with the failure that ended the mailing.
    QString failureNote;
};
