#include "runtime/sms/viewformsms.h"
#include "ui_viewformsms.h"

#include "core/filterstring.h"
#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"
#include "network/smshelper.h"
#include "runtime/arealist.h"
#include "runtime/card/cardrequest.h"
#include "runtime/ctrlfilter.h"
#include "runtime/formselect.h"
#include "runtime/link/avsublistequal.h"
#include "runtime/link/chainrequest.h"
#include "runtime/listrequest.h"
#include "runtime/recorddeletion.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/sms/smsmailing.h"
#include "widgets/tabfilter.h"
#include "widgets/windowhost.h"

#include <QDate>
#include <QKeyEvent>
#include <QSslSocket>
#include <QTime>
#include <QTimer>

#include <utility>

namespace {
constexpr int SmsGatewayStep = 2;
constexpr int SmsSublistStep = 3;
constexpr int SmsPositionFilter = 10;
constexpr int SmsIdListFilter = 102;
constexpr int SmsCatalogueDepth = 8;
constexpr int SmsFieldValuesCode = 8;
constexpr int SmsAnswerHalves = 2;

QString smsFilterItem(int key, const QString &value)
{
    return QString::number(key) + Str::Sep4() + value;
}
} // namespace

viewFormSMS::viewFormSMS(windowHost *mainWindow, omForm *form, QWidget *parent)
    : viewForm(parent, Enums::FormT_SMS), ui(new Ui_viewFormSMS), mainWindow(mainWindow),
      form(static_cast<omFormSMS *>(form)), road(mainWindow)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("viewForm_%1").arg(form->id));
    msgObjId = form->objectId;
    msgObject = mainWindow->FindObj(msgObjId);
    exportHelper = new ExportHelper([mainWindow](int id) { return mainWindow->FindObj(id); }, this);
    // The view's own: views are made anew at every opening of a project.
    smsHelper = new SMSHelper(mainWindow->SmsGateways(), mainWindow->LogOn(), this);
    connect(smsHelper, &SMSHelper::SendResult, this, &viewFormSMS::gatewayAnswered);
    tabs = {1, 2, 3, 4, 5, 6, 7, 8};
    ui->ctrl_Send->setText(Translator::Tr(QStringLiteral("Send")));
    ui->ctrl_Stop->setText(Translator::Tr(QStringLiteral("Stop")));
    if (!msgObject)
        return;

    listArea = new areaList(mainWindow, msgObject, false, this);
    listArea->ShowDocumentsButton(false);
    connect(listArea, &areaList::OpenModal, this, &viewFormSMS::openModal);
    connect(listArea, &areaList::SelRecordChanged, this, &viewFormSMS::listRecordChanged);
    connect(listArea, &areaList::Edit, this, &viewFormSMS::editClicked);
    connect(listArea, &areaList::DoubleClick, this, &viewFormSMS::listRecordDblClicked);
    connect(listArea, &areaList::DeleteRecord, this, &viewFormSMS::deleteRecord);
    connect(listArea, &areaList::PageChanged, this, [this] { LoadData(curRecId, false); });
    connect(listArea, &areaList::RefreshData, this, [this](int id) { LoadData(id, false); });
    connect(listArea, &areaList::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));

    detailArea = new areaDetail(mainWindow, msgObject, this);
    connect(detailArea, &areaDetail::Goto, this, &workWindow::OpenSdi);
    connect(detailArea, &areaDetail::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));

    filterBelow = new ctrlFilter(mainWindow, msgObject, Enums::Filter_Below, true, {});
    filterTab = new ctrlFilter(mainWindow, msgObject, Enums::Filter_Tab, false, {});
    for (ctrlFilter *panel : {filterBelow, filterTab}) {
        connect(panel, &ctrlFilter::ApplyClicked, this, &viewFormSMS::applyFilter);
        connect(panel, &ctrlFilter::RequestData, this,
                qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    }
    ui->lv_ListFilter->addWidget(listArea, 1);
    if (!filterBelow->IsEmpty(true)) {
        filterHolder = new tabFilter(mainWindow->TabIconSize(), this);
        filterHolder->AddCtrlFilter(filterBelow);
        ui->lv_ListFilter->addWidget(filterHolder, 0);
    } else {
        filterBelow->setParent(this);
        filterBelow->hide();
    }
    if (!filterTab->IsEmpty(true)) {
        listArea->AddFilterTab(filterTab);
    } else {
        filterTab->setParent(this);
        filterTab->hide();
    }
    ui->lv_Detail->addWidget(detailArea, 1);

    const omObject *recipient = mainWindow->FindObj(this->form->recipientObjectId);
    recipients =
        new avSublistEqual(mainWindow, form, this->form->recipientObjectId, -1, true, this);
    connect(recipients, &avSublist::OpenModalEqual, this, &viewFormSMS::openModalEqual);
    connect(recipients, &avSublist::DeleteRecord, this, &viewFormSMS::deleteSublistRecord);
    connect(recipients, &avSublistEqual::SendOne, this, &viewFormSMS::sendOne);
    connect(recipients, &avSublist::SelRecordChanged, this, &viewFormSMS::sublistRecordChanged);
    connect(recipients, &avSublist::RequestData, this,
            qOverload<Enums::RCode, QByteArray>(&workWindow::RequestData));
    road.Attach(msgObjId, listArea, {filterBelow, filterTab});
    road.AttachDetail(detailArea, nullptr);
    road.AddHintTarget(recipients->listObjId, [list = recipients](const QString &hint) {
        list->HandleAnswer(Enums::RC_FieldHint, hint);
    });
    if (!recipient) {
        recipients->hide();
        ui->splitterVer->setOrientation(Qt::Vertical);
        ui->splitterHor->setOrientation(Qt::Horizontal);
        return;
    }
    recipients->EnableControlButtons(true);
    ui->tabs_Sublist->addTab(recipients, QIcon(QStringLiteral(":/tool/img/tool/list.png")),
                             recipient->name);
    readSplitters();
    connect(ui->ctrl_Send, &QToolButton::clicked, this, &viewFormSMS::sendClicked);
    connect(ui->ctrl_Stop, &QToolButton::clicked, this, &viewFormSMS::stopClicked);
}

viewFormSMS::~viewFormSMS()
{
    saveSplitters();
    delete ui;
}

void viewFormSMS::log(const QString &line) const
{
    if (mainWindow->LogOn() && logger::instance())
        logger::instance()->Write(line);
}

QString viewFormSMS::splitterKey(const QString &name) const
{
    return QStringLiteral("viewFormSMS_%1_").arg(msgObjId) + name;
}

void viewFormSMS::readSplitters()
{
    for (QSplitter *splitter : {ui->splitterVer, ui->splitterHor}) {
        const QByteArray state = mainWindow->GetSplitterState(splitterKey(splitter->objectName()));
        if (!state.isEmpty())
            splitter->restoreState(state);
        splitter->setHandleWidth(9);
    }
    if (mainWindow->GetSplitterState(splitterKey(ui->splitterHor->objectName())).isEmpty()) {
        // The recipients' columns need more room than the message's detail.
        ui->splitterHor->setStretchFactor(0, 2);
        ui->splitterHor->setStretchFactor(1, 3);
        ui->splitterHor->setSizes({400, 600});
    }
    ui->splitterHor->setOrientation(Qt::Horizontal);
    ui->splitterVer->setOrientation(Qt::Vertical);
}

void viewFormSMS::saveSplitters()
{
    if (!mainWindow || mainWindow->IsClosing())
        return;
    for (QSplitter *splitter : {ui->splitterVer, ui->splitterHor})
        mainWindow->SaveSplitterState(splitterKey(splitter->objectName()), splitter->saveState());
}

void viewFormSMS::Clear()
{
    if (listArea)
        listArea->Clear();
    if (detailArea)
        detailArea->Clear();
    if (recipients)
        recipients->Clear();
}

QString viewFormSMS::EndWorkBeforeClearing()
{
    if (!IsSending())
        return QString();
    // Ended first, so that the result the cancelled attempt reports is not stored.
    endMailing();
    if (smsHelper->IsSending()) {
        smsHelper->Cancel();
        if (smsHelper->RequestWritten())
            unrecorded << currentPhone();
    }
    return unrecordedNote();
}

bool viewFormSMS::IsSending() const
{
    return ui->ctrl_Stop->isEnabled();
}

void viewFormSMS::formError(const QString &text)
{
    mainWindow->Error(Translator::Tr(QStringLiteral("Error")), text, this);
}

bool viewFormSMS::validateForm()
{
    const auto tr = [](const char *key) { return Translator::Tr(QString::fromUtf8(key)); };
    const int messageId = form->objectId;
    const int recipientId = form->recipientObjectId;
    recipientColumn = messageId < recipientId ? 2 : 1;
    messageColumn = messageId < recipientId ? 1 : 2;
    linkObject = avSublistEqual::LinkObject(mainWindow, messageId, recipientId);
    if (!linkObject || !msgObject)
        return false;
    linkObjId = linkObject->id;
    linkTable = QStringLiteral("t%1_%2")
                    .arg(qMin(messageId, recipientId))
                    .arg(qMax(messageId, recipientId));
    omObject *recipient = mainWindow->FindObj(recipientId);
    if (!recipient)
        return false;

    exportHelper->Clear();
    for (omField *field : recipient->fields) {
        if (omStringField::IsPassword(field))
            continue;
        exportHelper->processField4Export(recipientId, field, QString(), QString(), -1, false,
                                          SmsCatalogueDepth, {Enums::FT_FieldLink});
    }

    QString missing;
    if (form->templateFid == -1)
        missing = tr("Template");
    else if (form->phoneFid == -1)
        missing = tr("Phone");
    else if (form->gatewayFid == -1)
        missing = tr("Gateway");
    if (!missing.isEmpty()) {
        formError(tr("Field \"%1\" not set.").arg(missing));
        return false;
    }
    omField *gateway = omObject::FindField(recipient, form->gatewayFid);
    if (gateway) {
        const omObject *gatewayObject =
            gateway->type == Enums::FT_Object
                ? mainWindow->FindObj(static_cast<omObjLinkField *>(gateway)->objectId)
                : nullptr;
        // translator keys
        for (const char *name : {"Name", "Parameters"}) {
            if (!gatewayObject || !omObject::FindFieldByPrefixedName(gatewayObject, tr(name))) {
                formError(
                    tr("Object \"%1\" has no field \"%2\".")
                        .arg(gatewayObject ? omObject::PrefixedName(gatewayObject) : gateway->name,
                             tr(name)));
                return false;
            }
        }
    } else {
        missing = tr("Gateway");
    }
    if (!omObject::FindField(recipient, form->phoneFid))
        missing = tr("Phone");
    if (!missing.isEmpty()) {
        formError(tr("Object \"%1\" has no field \"%2\".")
                      .arg(omObject::PrefixedName(recipient), missing));
        return false;
    }
    if (form->textFid == -1)
        missing = tr("Text");
    else if (form->dateFid == -1)
        missing = tr("Date");
    else if (form->timeFid == -1)
        missing = tr("Time");
    else if (form->resultFid == -1)
        missing = tr("Result");
    if (!missing.isEmpty()) {
        formError(tr("Service field \"%1\" not set.").arg(missing));
        return false;
    }
    if (form->textFid == form->resultFid) {
        formError(tr("Service fields \"%1\" and \"%2\" refer to one field.")
                      .arg(tr("Text"), tr("Result")));
        return false;
    }
    linkTextFid = omObject::FindField(linkObject, form->textFid) ? form->textFid : -1;
    // translator keys: 1
    const QList<QPair<int, const char *>> service{{form->textFid, "Text"},
                                                  {form->dateFid, "Date"},
                                                  {form->timeFid, "Time"},
                                                  {form->resultFid, "Result"}};
    for (const auto &field : service) {
        if (!omObject::FindField(linkObject, field.first))
            missing = tr(field.second);
    }
    if (!missing.isEmpty()) {
        formError(tr("Link object \"%1\" has no service field \"%2\".")
                      .arg(omObject::PrefixedName(linkObject), missing));
        return false;
    }
    return true;
}

void viewFormSMS::LoadData(int rIdToSel, bool warnOnNavFail)
{
    // A reload would replace the recipients the mailing is working through.
    if (IsSending())
        return;
    formValid = validateForm();
    if (!formValid || !listArea)
        return;
    curRecId = rIdToSel;
    this->warnOnNavFail = warnOnNavFail;
    listArea->ActivateUpdateButton(false);
    loadStep = 1;
    const QString presets = road.BeginLoad({filterBelow, filterTab}, false);
    if (!presets.isEmpty()) {
        emit RequestData(Enums::RC_FilterData, presets.toUtf8());
        return;
    }
    loadStep = SmsGatewayStep;
    if (listArea->colRequests.isEmpty()) {
        road.End();
        return;
    }
    keepRecOnApply = false;
    listArea->InitPaintFields();
    const QString list =
        road.ListPage(QStringLiteral("t%1").arg(msgObjId), getFiltersStr(curRecId));
    road.PageAsked();
    emit RequestData(Enums::RC_List, (list + Str::Sep1() + getRequest4AreaDetail(false)).toUtf8());
}

void viewFormSMS::LoadNext()
{
    const int step = loadStep++;
    if (step == SmsGatewayStep) {
        requestGateways();
        return;
    }
    if (step == SmsSublistStep) {
        if (listArea->IsEmpty()) {
            recipients->Clear();
        } else {
            const QString request = getRequest4Sublist({});
            if (!request.isEmpty()) {
                emit RequestData(Enums::RC_List, request.toUtf8());
                return;
            }
        }
    }
    road.End();
}

QString viewFormSMS::getFiltersStr(int recId) const
{
    return filterString::Build({filterBelow->filter, filterTab->filter}, recId);
}

QString viewFormSMS::getRequest4AreaDetail(bool withRecId) const
{
    return QStringList{QString::number(msgObjId), QStringLiteral("D"),
                       withRecId ? QString::number(curRecId) : QString(),
                       detailArea->RequestItems().join(Str::Sep3())}
        .join(Str::Sep2());
}

QString viewFormSMS::getRequest4Sublist(const QStringList &ids) const
{
    const omObject *link = avSublistEqual::LinkObject(mainWindow, msgObjId, recipients->childObjId);
    if (omObject::FindInnerLinks(link).size() != 2)
        return QString();
    QString filters = smsFilterItem(
        SmsPositionFilter,
        filterString::Value(msgObjId < recipients->childObjId ? 1 : 2, QString::number(curRecId)));
    if (!ids.isEmpty())
        filters += Str::Sep3() +
                   smsFilterItem(SmsIdListFilter,
                                 ids.join(Str::Comma()) + Str::Sep5() + QStringLiteral("-1"));
    return QStringList{QString::number(link->id),
                       QStringLiteral("SL.%1").arg(link->id),
                       omObject::TableName(link),
                       recipients->RequestColumns().join(Str::Sep3()),
                       filters,
                       recipients->GetPagingStr(),
                       recipients->GetSortStr()}
        .join(Str::Sep2());
}

void viewFormSMS::request4SublistOneRecord(const QString &recId)
{
    emit RequestData(Enums::RC_SubListRecord, getRequest4Sublist({recId}).toUtf8());
}

void viewFormSMS::listRecordChanged(int recId, int prevRecId, bool requestData)
{
    curRecId = recId;
    this->prevRecId = prevRecId;
    detailArea->SetRecId(recId);
    if (fillingList)
        return;
    if (requestData) {
        loadStep = SmsSublistStep;
        road.ShowOverlayUnlessLocal();
        emit RequestData(Enums::RC_List, getRequest4AreaDetail(true).toUtf8());
    }
    ui->progressSend->setValue(0);
}

void viewFormSMS::sublistRecordChanged(int)
{
    if (sendQueue.isEmpty() && !IsSending())
        ui->progressSend->setValue(0);
}

void viewFormSMS::openModal(int objId, int recId, int tabCode, bool copy)
{
    emit OpenModal(-1, objId, recId, tabs, tabCode, copy, -1);
}

void viewFormSMS::editClicked(int recId)
{
    emit OpenModal(-1, msgObjId, recId, tabs, detailArea->GetCurrentTab(), false, -1);
}

void viewFormSMS::listRecordDblClicked(int recId)
{
    editClicked(recId);
}

void viewFormSMS::AfterAddEdit(bool, int, int rIdToSel)
{
    LoadData(rIdToSel, false);
}

void viewFormSMS::applyFilter(bool changed)
{
    if (IsSending())
        return;
    // Unchanged, the first load goes on from the filter values' answer.
    if (!road.FilterApplied(sender(), filterBelow, filterTab, changed))
        return;
    if (sender() == filterBelow)
        listArea->activateFirstTab();
    detailArea->Clear();
    LoadData(keepRecOnApply ? curRecId : -1, false);
}

void viewFormSMS::deleteRecord(int recId, bool confirmDel)
{
    if (recId == -1 || IsSending())
        return;
    if (confirmDel && !recordDeletion::Confirm(mainWindow, msgObjId, true, this))
        return;
    // The message's recipients go with it: their link rows are deleted in the same go.
    QString linkRows;
    if (const omObjLinkField *inner = omObject::FindInnerLink(linkObject, msgObjId))
        linkRows = QStringList{linkTable, QString::number(inner->id), QString::number(recId)}.join(
            Str::Sep4());
    road.DeletionSent(msgObjId, {QString::number(recId)});
    emit RequestData(Enums::RC_Delete,
                     chainRequest::DeleteRecord(mainWindow, msgObjId, recId,
                                                listArea->GetFirstFidValue(), linkRows)
                         .toUtf8());
}

void viewFormSMS::deleteSublistRecord(int childObjId, int recId)
{
    if (recordDeletion::Confirm(mainWindow, childObjId, false, this))
        deleteSublistRecordReally(childObjId, recId);
}

void viewFormSMS::deleteSublistRecordReally(int childObjId, int recId)
{
    const omObject *row = mainWindow->FindObj(childObjId);
    if (!row)
        return;
    if (row->type == Enums::OT_Link && omObject::FindInnerLinks(row).size() != 2)
        return;
    road.DeletionSent(childObjId, {QString::number(recId)});
    emit RequestData(Enums::RC_DeleteSub,
                     chainRequest::DeleteSub(row, recId, recipients->GetFirstFidValue()).toUtf8());
}

void viewFormSMS::openModalEqual(int objId, int recId)
{
    const omObject *object = mainWindow->FindObj(objId);
    if (recId != -1 || !object || IsSending())
        return;
    formSelect *picker = formSelect::Create(mainWindow, objId, object, true, -1, false);
    connect(picker, &formSelect::SelectMulti, this, &viewFormSMS::equalLinkSelectMulti);
    picker->Open();
}

void viewFormSMS::RequestFailed(int code)
{
    // The main window tells the failure, with the note. A mailing ends before another
    // message goes out: every later result would be refused alike and never stored.
    rowForMailing = false;
    failureNote.clear();
    if (IsSending()) {
        if (storePending && messageOut)
            unrecorded << currentPhone();
        failureNote = unrecordedNote();
        endMailing();
    }
    pendingRecipients.clear();
    road.Failed(code);
}

QString viewFormSMS::FailureNote()
{
    return std::exchange(failureNote, QString());
}

void viewFormSMS::HandleAnswer(int code, const QByteArray &data)
{
    // Answers are taken while the view is hidden too: a chain in progress goes on.
    if (!listArea)
        return;
    const QString text =
        QString::fromUtf8(data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
    switch (code) {
    case Enums::RC_List:
        road.Taken();
        for (const formRequestRoad::piece &piece : formRequestRoad::Pieces(text)) {
            if (piece.code == QLatin1String("L")) {
                fillingList = true;
                listArea->FillData(piece.text, curRecId, prevRecId, warnOnNavFail);
                fillingList = false;
                road.AdjustButtons();
            } else if (piece.code == QLatin1String("D")) {
                detailArea->FillData(piece.body.toUtf8());
            } else if (piece.code.startsWith(QLatin1String("SL"))) {
                recipients->FillData(piece.text, -1);
                if (!IsSending())
                    ui->ctrl_Send->setEnabled(!recipients->IsEmpty());
            }
        }
        LoadNext();
        break;
    case Enums::RC_FilterData:
        if (road.TakePresets(data, filterBelow, filterTab))
            LoadData(curRecId, warnOnNavFail);
        break;
    case Enums::RC_Delete:
        if (road.DeletionAnswered(text.toUtf8()))
            LoadData(prevRecId, false);
        break;
    case Enums::RC_DeleteSub:
        if (road.SubDeletionAnswered(text.toUtf8(), nullptr)) {
            loadStep = SmsSublistStep;
            LoadNext();
        }
        break;
    case Enums::RC_SMSGateways:
        handleGateways(text);
        break;
    case Enums::RC_ReadSMS:
        handleFieldValues(text);
        break;
    case Enums::RC_Add:
        handleAdded(text);
        break;
    case Enums::RC_SMSResult:
        storePending = false;
        if (text == QString::number(Enums::RC_SMSResult)) {
            rowForMailing = true;
            request4SublistOneRecord(currentRowId);
        } else if (messageOut) {
            // A message may have gone out without its record: sending more would repeat that.
            unrecorded << currentPhone();
            const QString note = unrecordedNote();
            endMailing();
            // After the answer has returned.
            QTimer::singleShot(0, this,
                               [this, note] { mainWindow->msgBox(note, Enums::MT_Error, this); });
        } else {
            // Nothing was sent for that recipient: the next one is not held back.
            QTimer::singleShot(0, this, [this] { sendNext(false); });
        }
        break;
    case Enums::RC_SubListRecord:
        handleSublistRow(text);
        break;
    default:
        road.TakeOther(code, data);
        break;
    }
}

void viewFormSMS::requestGateways()
{
    omObject *recipient = mainWindow->FindObj(form->recipientObjectId);
    omField *gateway = omObject::FindField(recipient, form->gatewayFid);
    const omObject *gatewayObject =
        gateway && gateway->type == Enums::FT_Object
            ? mainWindow->FindObj(static_cast<omObjLinkField *>(gateway)->objectId)
            : nullptr;
    const smsMailing::gatewayFields fields = smsMailing::GatewayFields(gatewayObject);
    const omField *name = fields.name;
    const omField *params = fields.params;
    const omField *password = fields.password;
    if (!name || !params) {
        LoadNext();
        return;
    }
    gwNameKey = QStringLiteral("f%1").arg(name->id);
    gwParamsKey = QStringLiteral("f%1").arg(params->id);
    gwPasswordKey = password ? QStringLiteral("f%1").arg(password->id) : QString();
    QStringList columns{gwNameKey, gwParamsKey};
    if (!gwPasswordKey.isEmpty())
        columns << gwPasswordKey;
    emit RequestData(Enums::RC_SMSGateways, (QStringLiteral("t%1").arg(gatewayObject->id) +
                                             Str::Sep2() + columns.join(Str::Comma()))
                                                .toUtf8());
}

void viewFormSMS::handleGateways(const QString &answer)
{
    const smsMailing::gatewayScan scan =
        smsMailing::ScanGateways(answer, mainWindow->SmsGateways(), gwNameKey, gwParamsKey);
    gateways = scan.gateways;
    if (!scan.notInService.isEmpty())
        mainWindow->msgBox(Translator::Tr(QStringLiteral("SMS gateway is not in service")) +
                               QStringLiteral(":\n") + scan.notInService.join(QStringLiteral(", ")),
                           Enums::MT_Warning, nullptr);
    if (!scan.withoutParams.isEmpty())
        mainWindow->msgBox(Translator::Tr(QStringLiteral("SMS gateway parameters not set")) +
                               QStringLiteral(":\n") +
                               scan.withoutParams.join(QStringLiteral(", ")),
                           Enums::MT_Warning, nullptr);
    if (scan.tlsNeeded && !QSslSocket::supportsSsl())
        mainWindow->msgBox(Translator::Tr(QStringLiteral("TLS support is missing.")),
                           Enums::MT_Warning, nullptr);
    LoadNext();
}

// Adding recipients.

void viewFormSMS::equalLinkSelectMulti(int, QHash<int, QString> recIdsNames)
{
    if (curRecId == -1 || IsSending())
        return;
    QMap<int, QString> ordered;
    for (auto it = recIdsNames.cbegin(); it != recIdsNames.cend(); ++it)
        ordered.insert(it.key(), it.value());
    pendingRecipients.clear();
    for (auto it = ordered.cbegin(); it != ordered.cend(); ++it)
        pendingRecipients << qMakePair(it.key(), it.value());
    // Quotes are doubled only after the recipient's values are in.
    textTemplate = detailArea->GetFieldValue(form->templateFid);
    templateNames.clear();
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        templateNames = useful->GetFieldsList(textTemplate, true);
    mainWindow->ShowProgress(false, false, false);
    templateKeys.clear();
    for (auto it = exportHelper->names.cbegin(); it != exportHelper->names.cend(); ++it) {
        if (templateNames.contains(it.value()))
            templateKeys << it.key();
    }
    std::sort(templateKeys.begin(), templateKeys.end());
    requestRecipientExtraFields_Next();
}

void viewFormSMS::requestRecipientExtraFields_Next()
{
    if (pendingRecipients.isEmpty()) {
        ui->ctrl_Send->setEnabled(!recipients->IsEmpty());
        road.End();
        return;
    }
    currentRowId = QString::number(pendingRecipients.first().first);
    messageText = textTemplate;
    if (templateKeys.isEmpty()) {
        sendAddRecipientRequest_Next();
        return;
    }
    QStringList items{QStringLiteral("0"), currentRowId};
    for (int key : qAsConst(templateKeys))
        items << QString::number(key) + Str::Sep4() + exportHelper->paths.value(key);
    const int recipientId = form->recipientObjectId;
    emit RequestData(Enums::RC_ReadSMS,
                     QStringList{QString::number(recipientId),
                                 QStringLiteral("t%1").arg(recipientId),
                                 QString::number(SmsFieldValuesCode), items.join(Str::Sep3())}
                         .join(Str::Sep2())
                         .toUtf8());
}

void viewFormSMS::handleFieldValues(const QString &answer)
{
    for (const QString &part : answer.split(Str::Sep1(), Qt::SkipEmptyParts)) {
        const QStringList halves = part.split(Str::SepM());
        if (halves.size() != SmsAnswerHalves) {
            log(QStringLiteral("   fm wrong format, must be data+messages"));
            continue;
        }
        if (!halves.at(0).isEmpty()) {
            pendingRecipients.clear();
            road.End();
            mainWindow->msgBox(halves.at(0), Enums::MT_Error, this);
            return;
        }
        const QStringList fields = halves.at(1).split(Str::Sep2());
        if (fields.size() < 2) {
            log(QStringLiteral("   fm (partsCount < 2)"));
            continue;
        }
        if (fields.at(0) != QString::number(SmsFieldValuesCode))
            continue;
        handleReadModal_FormulasResponse(fields.at(1));
        return;
    }
    // Nothing usable came back: the chain ends with the overlay down.
    pendingRecipients.clear();
    road.End();
}

void viewFormSMS::handleReadModal_FormulasResponse(const QString &data)
{
    QStringList parts = data.split(Str::Sep3(), Qt::SkipEmptyParts);
    if (parts.size() < 2) {
        log(QStringLiteral("   handleReadModal_FormulasResponse (list.count() < 2)"));
        pendingRecipients.clear();
        road.End();
        return;
    }
    parts.removeFirst();
    QMap<QString, QString> values;
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    for (const QString &part : qAsConst(parts)) {
        const QStringList pieces = part.split(Str::Sep4());
        bool ok = false;
        const int key = pieces.value(0).toInt(&ok);
        if (pieces.size() != 2 || !ok || !exportHelper->names.contains(key))
            continue;
        QString value = pieces.at(1);
        const omField *field = exportHelper->fields.value(key);
        if (field && field->type == Enums::FT_Date && !value.isEmpty() &&
            value != QLatin1String("0") && useful)
            value = QDate::fromJulianDay(value.toLongLong()).toString(useful->DateFormat());
        values.insert(exportHelper->names.value(key), value);
    }
    messageText = smsMailing::Personalise(textTemplate, values);
    sendAddRecipientRequest_Next();
}

void viewFormSMS::sendAddRecipientRequest_Next()
{
    if (pendingRecipients.isEmpty()) {
        road.End();
        return;
    }
    const QString displayName = pendingRecipients.takeFirst().second;
    QList<cardRequest::item> items{{messageColumn, QString::number(curRecId)},
                                   {recipientColumn, currentRowId}};
    if (linkTextFid != -1)
        items << cardRequest::item{linkTextFid, smsMailing::StorableValue(messageText)};
    emit RequestData(
        Enums::RC_Add,
        cardRequest::Save(linkObjId, linkTable, cardRequest::SaveItems(items), {}, displayName, -1)
            .toUtf8());
}

void viewFormSMS::handleAdded(const QString &answer)
{
    for (const QString &part : answer.split(Str::Sep1(), Qt::SkipEmptyParts)) {
        bool ok = false;
        part.toInt(&ok);
        if (ok) {
            currentRowId = part;
            rowForMailing = false;
            request4SublistOneRecord(currentRowId);
            return;
        }
    }
    pendingRecipients.clear();
    road.End();
}

void viewFormSMS::handleSublistRow(const QString &answer)
{
    recipients->FillOne(currentRowId.toInt(), answer);
    if (rowForMailing) {
        rowForMailing = false;
        // Queued: a long series answered at once must not nest one call level per recipient.
        QTimer::singleShot(0, this, [this] { sendNext(false); });
        return;
    }
    mainWindow->UpdateProgress();
    QTimer::singleShot(0, this, [this] { requestRecipientExtraFields_Next(); });
}

// Mailing.

void viewFormSMS::sendClicked()
{
    if (!formValid || IsSending())
        return;
    unrecorded.clear();
    setUI(true);
    sendQueue.clear();
    for (int id : recipients->RowIds())
        sendQueue << QString::number(id);
    if (sendQueue.isEmpty()) {
        setUI(false);
        return;
    }
    progressStep = 100 / sendQueue.size();
    sendNext(true);
}

void viewFormSMS::sendOne(int recId)
{
    // A second send during a mailing would take the reply of the one in progress.
    if (!formValid || IsSending())
        return;
    sendQueue = QStringList{QString::number(recId)};
    unrecorded.clear();
    setUI(true);
    progressStep = 100;
    sendNext(true);
}

void viewFormSMS::stopClicked()
{
    stopRequested = true;
}

void viewFormSMS::sendNext(bool first)
{
    // A queued step of a mailing that has ended meanwhile.
    if (!IsSending())
        return;
    if (!first)
        updateProgress();
    if (stopRequested) {
        setUI(false);
        stopRequested = false;
        sendQueue.clear();
        return;
    }
    if (sendQueue.isEmpty()) {
        setUI(false);
        ui->progressSend->setValue(ui->progressSend->maximum());
        return;
    }
    currentRowId = sendQueue.takeFirst();
    messageOut = false;
    const QHash<QString, QString> row = recipients->smsRows.value(currentRowId.toInt());
    const int recipientId = form->recipientObjectId;
    const QString phoneKey = QStringLiteral("%1:%2").arg(recipientId).arg(form->phoneFid);
    if (!row.contains(phoneKey)) {
        writeSendResult(Translator::Tr(QStringLiteral("Phone number is empty")));
        return;
    }
    const QString gatewayId =
        row.value(QStringLiteral("%1:%2").arg(recipientId).arg(form->gatewayFid));
    if (!gateways.contains(gatewayId)) {
        writeSendResult(Translator::Tr(QStringLiteral("SMS gateway is not in service")));
        return;
    }
    const QHash<QString, QString> gateway = gateways.value(gatewayId);
    currentGateway = gateway.value(gwNameKey);
    const QString textKey = QStringLiteral("%1:%2").arg(linkObjId).arg(form->textFid);
    if (!row.contains(textKey)) {
        writeSendResult(Translator::Tr(QStringLiteral("Text is empty")));
        return;
    }
    const QString password = gwPasswordKey.isEmpty() ? QString() : gateway.value(gwPasswordKey);
    attempting = true;
    smsHelper->TrySend(currentGateway, row.value(phoneKey), row.value(textKey),
                       gateway.value(gwParamsKey), password);
    attempting = false;
}

void viewFormSMS::gatewayAnswered(QString result)
{
    // The mailing was ended while the gateway had the message.
    if (!IsSending())
        return;
    messageOut = !attempting && smsHelper->RequestWritten();
    writeSendResult(result);
}

void viewFormSMS::endMailing()
{
    setUI(false);
    stopRequested = false;
    sendQueue.clear();
    storePending = false;
    rowForMailing = false;
}

QString viewFormSMS::currentPhone() const
{
    return recipients->smsRows.value(currentRowId.toInt())
        .value(QStringLiteral("%1:%2").arg(form->recipientObjectId).arg(form->phoneFid));
}

QString viewFormSMS::unrecordedNote() const
{
    if (unrecorded.isEmpty())
        return QString();
    return Translator::Tr(QStringLiteral("The mailing has stopped: a result of sending could not "
                                         "be stored. These recipients may have received their "
                                         "message, but it is not recorded: %1"))
        .arg(unrecorded.join(QStringLiteral(", ")));
}

void viewFormSMS::writeSendResult(QString comment)
{
    log(QStringLiteral("sendResult for %1: %2").arg(currentRowId, comment));
    const QStringList items{QString::number(form->dateFid) + Str::Sep4() +
                                QString::number(QDate::currentDate().toJulianDay()),
                            QString::number(form->timeFid) + Str::Sep4() +
                                QTime::currentTime().toString(QStringLiteral("HHmm")),
                            QString::number(form->resultFid) + Str::Sep4() +
                                smsMailing::StorableValue(comment)};
    storePending = true;
    emit RequestData(Enums::RC_SMSResult, QStringList{QString::number(linkObjId), linkTable,
                                                      currentRowId, items.join(Str::Sep3())}
                                              .join(Str::Sep2())
                                              .toUtf8());
}

void viewFormSMS::setUI(bool sending)
{
    ui->ctrl_Send->setEnabled(!sending);
    ui->ctrl_Stop->setEnabled(sending);
    if (sending)
        ui->progressSend->setValue(0);
    listArea->EnableNavigation(!sending);
    listArea->EnableControlButtons(!sending, !sending);
    // A filter would make another message current and take the recipients away.
    filterBelow->setEnabled(!sending);
    filterTab->setEnabled(!sending);
}

void viewFormSMS::updateProgress()
{
    ui->progressSend->setValue(ui->progressSend->value() + progressStep);
}
