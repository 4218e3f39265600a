#include "core/requestdispatcher.h"

#include "core/answerhandler.h"
#include "core/enums2.h"
#include "core/err.h"
#include "core/logger.h"
#include "core/requestengine.h"
#include "core/str.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedValueRollback>

#include <utility>

namespace {
constexpr int kindBit(int kind)
{
    return 1 << kind;
}

// Requester kinds that receive an answer of this code; 0 when no window takes the code.
int routedKinds(int code)
{
    const int sdi = kindBit(Enums2::VT_Sdi);
    const int select = kindBit(Enums2::VT_Select);
    const int modal = kindBit(Enums2::VT_Modal);
    const int form = kindBit(Enums2::VT_Form);
    switch (code) {
    case Enums::RC_List:
    case Enums::RC_FilterData:
    case Enums::RC_Delete:
    case Enums::RC_ImportCsv:
    case Enums::RC_ExportCsv:
    case Enums::RC_Office:
    case Enums::RC_OfficeList:
    case Enums::RC_OfficeChildList:
    case Enums::RC_OfficeFilter:
    case Enums::RC_Templates:
    case Enums::RC_OfficeFromForm:
    case Enums::RC_DeleteSub:
    case Enums::RC_Tags:
    case Enums::RC_FieldHint:
        return sdi | select | form;
    case Enums::RC_Select:
        return select;
    case Enums::RC_ReadModal:
    case Enums::RC_Add:
    case Enums::RC_Edit:
    case Enums::RC_MacroQuery:
        return sdi | modal | form;
    case Enums::RC_ReadSMS:
    case Enums::RC_SMSResult:
        return sdi | form;
    case Enums::RC_CalcSum:
    case Enums::RC_Result:
    case Enums::RC_ResultPost:
    case Enums::RC_OfficeResult:
    case Enums::RC_OfficeResultPost:
    case Enums::RC_CompositeFromChildren:
    case Enums::RC_SMSGateways:
    case Enums::RC_SubListRecord:
        return form;
    default:
        return 0;
    }
}

bool isBatchCode(int code)
{
    switch (code) {
    case Enums::RC_List:
    case Enums::RC_Select:
    case Enums::RC_ReadModal:
    case Enums::RC_Add:
    case Enums::RC_Edit:
    case Enums::RC_Delete:
    case Enums::RC_ImportCsv:
    case Enums::RC_DeleteSub:
    case Enums::RC_ReadSMS:
    case Enums::RC_Result:
    case Enums::RC_ResultPost:
    case Enums::RC_SMSResult:
    case Enums::RC_SubListRecord:
    case Enums::RC_FieldHint:
        return true;
    default:
        return false;
    }
}

// Whether a failure answer ends a request of this code: the engine fails a request under its
// negated code, and a few kinds of work under a failure code of their own.
bool failsWith(int failureCode, int requestCode)
{
    if (failureCode == -requestCode)
        return true;
    switch (failureCode) {
    case Enums::RC_ImportFailed:
        return requestCode == Enums::RC_ImportCsv;
    case Enums::RC_CsvExportFailed:
        return requestCode == Enums::RC_ExportCsv;
    case Enums::RC_CalcFailed:
        return requestCode == Enums::RC_CalcSum || requestCode == Enums::RC_CompositeFromChildren;
    case Enums::RC_OfficeFailed:
        switch (requestCode) {
        case Enums::RC_Office:
        case Enums::RC_OfficeList:
        case Enums::RC_OfficeChildList:
        case Enums::RC_OfficeFilter:
        case Enums::RC_Templates:
        case Enums::RC_OfficeFromForm:
        case Enums::RC_OfficeResult:
        case Enums::RC_OfficeResultPost:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Packets that wait in the queue while a window waits for its answer.
bool isSystemCode(int code)
{
    return code == Enums::RC_ServerNotice || code == Enums::RC_ServerNotice2 ||
           code == Enums::RC_ChangeNotice || code == Enums::RC_ServerMessage;
}

QStringList serverMessageFields(const QByteArray &data)
{
    return QString::fromUtf8(data).split(Str::Sep2());
}

// The administrator disconnected this client.
bool isDisconnectMessage(const QByteArray &data)
{
    const QStringList fields = serverMessageFields(data);
    return fields.size() == 2 && fields.at(0) == QLatin1String("16");
}

bool isNoticeForObject(const QByteArray &data, int objectId)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    const QJsonObject object = doc.object();
    if (doc.isNull() || object.isEmpty() || !object.contains(Str::TagObjId()))
        return false;
    bool ok = false;
    const int id = object.value(Str::TagObjId()).toVariant().toString().toInt(&ok);
    return ok && id == objectId;
}
} // namespace

requestDispatcher::requestDispatcher(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<Enums::RCode>();
}

requestDispatcher::~requestDispatcher() = default;

void requestDispatcher::SetEngine(std::unique_ptr<requestEngine> engine)
{
    m_engine = std::move(engine);
}

void requestDispatcher::SetWorkLocal(std::function<bool()> workLocal)
{
    m_workLocal = std::move(workLocal);
}

void requestDispatcher::SetConnectionEnded(std::function<bool()> connectionEnded)
{
    m_connectionEnded = std::move(connectionEnded);
}

void requestDispatcher::SetLogSwitch(std::function<bool()> logOn)
{
    m_logOn = std::move(logOn);
}

void requestDispatcher::SetWorker(QObject *worker)
{
    m_worker = worker;
    // A new connection owes nothing of the last one.
    if (worker) {
        unanswered.clear();
        unnumbered.clear();
    }
}

void requestDispatcher::SetRequester(QObject *window, int kind)
{
    requester = window;
    requesterKind = kind;
}

int requestDispatcher::KindOfName(const QString &objectName)
{
    if (objectName.startsWith(QLatin1String("formSdi")))
        return Enums2::VT_Sdi;
    if (objectName.startsWith(QLatin1String("formModal")))
        return Enums2::VT_Modal;
    if (objectName.startsWith(QLatin1String("formSelect")))
        return Enums2::VT_Select;
    if (objectName.startsWith(QLatin1String("viewForm")))
        return Enums2::VT_Form;
    return Enums2::VT_None;
}

void requestDispatcher::log(const QString &line) const
{
    if (m_logOn && m_logOn() && logger::instance())
        logger::instance()->Write(line);
}

void requestDispatcher::ServeWithEngine(requestEngine *engine, Enums::RCode code,
                                        const QByteArray &data,
                                        const requestEngine::Responder &respond)
{
    if (isBatchCode(code))
        engine->RunBatch(code, QString::fromUtf8(data).split(Str::Sep1(), Qt::SkipEmptyParts),
                         respond);
    else
        engine->ProcessRequest(code, data, respond);
}

void requestDispatcher::sendRequest(QObject *sender, Enums::RCode code, const QByteArray &data,
                                    bool wait)
{
    pendingRequests.append({sender, sender != nullptr, sender ? sender->objectName() : QString(),
                            Enums2::VT_None, 0, 0, code, data, wait});
    if (serving) {
        log(QStringLiteral("Request %1 waits for the one being served").arg(int(code)));
        return;
    }
    while (!pendingRequests.isEmpty())
        dispatch(pendingRequests.takeFirst());
}

void requestDispatcher::dispatch(const pendingRequest &request)
{
    const Enums::RCode code = request.code;
    const QByteArray &data = request.data;
    const bool wait = request.wait;
    if (wait) {
        waiting = true;
        urgentCode = quint8(code);
    }
    // A record card's request that expects no answer leaves the requester alone; the main
    // window's own requests have no sender.
    if (request.fromWindow) {
        const QString &name = request.senderName;
        if (wait || !name.startsWith(QLatin1String("formModal"))) {
            // A window closed while its request waited is told nothing.
            requester = request.sender;
            const int kind = KindOfName(name);
            if (kind != Enums2::VT_None)
                requesterKind = kind;
        }
    }

    if (m_workLocal && m_workLocal()) {
        if (!m_engine) {
            log(QStringLiteral("No request engine for code %1").arg(int(code)));
            return;
        }
        const requestEngine::Responder respond = [this](int answerCode, const QByteArray &answer,
                                                        int number) {
            Response(answerCode, answer, number);
        };
        const QScopedValueRollback<bool> busy(serving, true);
        ServeWithEngine(m_engine.get(), code, data, respond);
        return;
    }

    if (m_worker) {
        pendingRequest asked = request;
        const int kind = KindOfName(request.senderName);
        asked.kind = kind != Enums2::VT_None ? kind : requesterKind;
        asked.serial = ++lastSerial;
        unnumbered.append(asked.serial);
        remember(asked);
        QMetaObject::invokeMethod(m_worker, "request", Qt::QueuedConnection,
                                  Q_ARG(Enums::RCode, code), Q_ARG(QByteArray, data),
                                  Q_ARG(bool, wait));
        return;
    }
    pendingRequest asked = request;
    asked.kind = requesterKind;
    refuse(asked);
}

void requestDispatcher::remember(const pendingRequest &request)
{
    // Only a window that waits for an answer is owed one (as in refuse).
    if (!request.fromWindow || (!request.wait && routedKinds(int(request.code)) == 0))
        return;
    forget(request.sender);
    unanswered.append(request);
}

void requestDispatcher::forget(const QObject *window)
{
    for (int i = unanswered.size() - 1; i >= 0; --i) {
        const QObject *sender = unanswered.at(i).sender;
        if (!sender || sender == window)
            unanswered.removeAt(i);
    }
}

int requestDispatcher::answeredRequest(int code, quint8 number) const
{
    for (int i = 0; i < unanswered.size(); ++i) {
        const pendingRequest &request = unanswered.at(i);
        if (!request.sender || (request.number != 0 && number != 0 && request.number != number))
            continue;
        if (code < 0 ? failsWith(code, int(request.code)) : int(request.code) == code)
            return i;
    }
    return -1;
}

void requestDispatcher::RequestNumbered(quint8 number)
{
    if (unnumbered.isEmpty())
        return;
    const int serial = unnumbered.takeFirst();
    for (pendingRequest &request : unanswered) {
        if (request.serial == serial)
            request.number = number;
    }
}

QString requestDispatcher::withNote(const QString &message, answerHandler *handler) const
{
    const QString note = handler ? handler->FailureNote() : QString();
    return note.isEmpty() ? message : message + QStringLiteral("\n\n") + note;
}

void requestDispatcher::refuse(const pendingRequest &request)
{
    const int code = int(request.code);
    log(QStringLiteral("No connection for request %1").arg(code));
    if (request.wait)
        waiting = false;
    // Only a window that waits for an answer is told; the main window's own requests and a
    // card's unlock expect none.
    if (!request.fromWindow || (!request.wait && routedKinds(code) == 0))
        return;
    // Asked while the user decides about a lost connection, or while the project closes: it
    // ends with the requests the connection left unanswered, as the user decides.
    if (m_connectionEnded && !m_connectionEnded()) {
        remember(request);
        return;
    }
    tell(request, Err::NotConnected(), false);
}

void requestDispatcher::tell(const pendingRequest &request, const QString &message, bool closing)
{
    // Whatever else the window awaited ends with this.
    forget(request.sender);
    // The window ends its request as if the server had refused it: its overlay goes and a
    // chain waiting for the answer stops.
    auto *handler = dynamic_cast<answerHandler *>(request.sender.data());
    if (handler)
        handler->RequestFailed(-int(request.code));
    if (!closing) {
        emit ErrorAnswer(withNote(message, handler), request.sender);
        return;
    }
    // Windows about to be emptied are told only of work that may not have been stored.
    const QString note = handler ? handler->UnansweredNote() : QString();
    if (!note.isEmpty())
        emit ErrorAnswer(message + QStringLiteral("\n\n") + note, request.sender);
}

void requestDispatcher::Response(int code, const QByteArray &data, int number)
{
    log(QStringLiteral("   Response %1/#%2").arg(code).arg(number));
    switch (code) {
    case Enums::RC_Login:
        emit LoginAnswer(data);
        return;
    case Enums::RC_ServerMessage:
        emit ServerMessage(data);
        return;
    case Enums::RC_Resource:
    case Enums::RC_ResourceChanged:
        emit ResourceFile(data, code == Enums::RC_ResourceChanged);
        return;
    case Enums::RC_ChangeNotice:
        emit ChangeNotice(data);
        return;
    case Enums::RC_RelayFile:
        emit FilesOperationResult(data);
        return;
    case Enums::RC_AuthRequired:
        emit AuthorisationDemand();
        return;
    case Enums::RC_AccessNotSet:
    case Enums::RC_VersionRefused:
        if (m_worker)
            QMetaObject::invokeMethod(m_worker, "clearConnectionParams");
        emit ConnectionRefused(Err::ErrorCode(code, QString::fromUtf8(data)));
        return;
    case Enums::RC_ManagerToClient:
    case Enums::RC_WorkerPacket:
        return;
    default:
        break;
    }

    // In network work an answer goes to the window whose unanswered request it answers;
    // answers no window awaits go by the requester.
    const int answered = m_worker ? answeredRequest(code, quint8(number)) : -1;
    QPointer<QObject> window = requester;
    int kind = requesterKind;
    if (answered >= 0) {
        const pendingRequest request = unanswered.takeAt(answered);
        window = request.sender;
        kind = request.kind;
    }

    if (const int kinds = routedKinds(code)) {
        // The requester may have been closed since it asked; then nobody is told.
        if ((kinds & kindBit(kind)) == 0)
            return;
        if (auto *handler = dynamic_cast<answerHandler *>(window.data())) {
            forget(window);
            handler->HandleAnswer(code, data);
        }
        return;
    }

    log(QStringLiteral("Error code %1").arg(code));
    // The window that asked must not go on waiting for an answer that will not come.
    answerHandler *failed = nullptr;
    if (code < 0) {
        failed = dynamic_cast<answerHandler *>(window.data());
        if (failed) {
            forget(window);
            failed->RequestFailed(code);
        }
    }
    emit ErrorAnswer(
        withNote(data.isEmpty() ? Err::ErrorCode(code, QString()) : QString::fromUtf8(data),
                 failed),
        window);
}

void requestDispatcher::addToQueue(int code, quint8 number, const QByteArray &data)
{
    if (!m_worker)
        return;
    answerQueue.append({code, number, data});
    if (code == Enums::RC_Login) {
        waiting = false;
        processQueue();
        return;
    }
    if (!waiting) {
        processQueue();
        return;
    }

    // A window waits: its answer and those other windows await get through; other answers are
    // dropped and system packets stay for later.
    bool kept = false;
    queuedAnswer awaited{0, 0, QByteArray()};
    QList<queuedAnswer> awaitedElsewhere;
    int i = 0;
    while (i < answerQueue.size()) {
        const queuedAnswer p = answerQueue.at(i);
        if (isSystemCode(p.code)) {
            if (p.code == Enums::RC_ServerMessage && isDisconnectMessage(p.data)) {
                answerQueue.removeAt(i);
                Response(p.code, p.data, p.number);
                return;
            }
            ++i;
            continue;
        }
        answerQueue.removeAt(i);
        // A failure or an authorisation demand answers the awaited request: dropping it would
        // leave the window waiting behind the overlay for ever. The failure of another
        // window's request leaves this one waiting.
        if (p.code < 0) {
            const int answered = answeredRequest(p.code, p.number);
            if (answered < 0 || quint8(unanswered.at(answered).code) == urgentCode)
                waiting = false;
            Response(p.code, p.data, p.number);
            return;
        }
        if (quint8(p.code) == urgentCode) {
            awaited = p;
            kept = true;
        } else if (answeredRequest(p.code, p.number) >= 0) {
            awaitedElsewhere << p;
        }
    }
    // Each delivery may re-enter; the packets have left the queue already.
    for (const queuedAnswer &p : qAsConst(awaitedElsewhere))
        Response(p.code, p.data, p.number);
    if (kept)
        Response(awaited.code, awaited.data, awaited.number);
}

void requestDispatcher::ResetWaitUrgentCode()
{
    waiting = false;
    processQueue();
}

void requestDispatcher::ClearQueue()
{
    waiting = false;
    answerQueue.clear();
}

void requestDispatcher::EndUnanswered()
{
    endUnanswered(Err::NotConnected(), false);
}

void requestDispatcher::EndUnansweredBeforeClearing(const QString &message)
{
    endUnanswered(message, true);
}

void requestDispatcher::endUnanswered(const QString &message, bool closing)
{
    // Taken first: telling a window shows a message, and meanwhile windows may ask again.
    const QList<pendingRequest> lost = std::exchange(unanswered, {});
    for (const pendingRequest &request : lost) {
        // A window closed meanwhile is told nothing.
        if (!request.sender)
            continue;
        log(QStringLiteral("No connection for request %1").arg(int(request.code)));
        if (request.wait)
            waiting = false;
        // A window's request while its project closes has nobody to serve it or to be told.
        if (!closing && m_connectionEnded && !m_connectionEnded())
            continue;
        // The main window looks at the requester to end a record card's wait.
        SetRequester(request.sender, request.kind);
        tell(request, message, closing);
    }
}

void requestDispatcher::processQueue()
{
    if (!m_worker || answerQueue.isEmpty())
        return;

    QStringList removedSystemCodes;
    bool haveNotice = false;
    queuedAnswer notice{0, 0, QByteArray()};
    // Every delivery may re-enter (a window asks again, a message box runs an event loop), so
    // each step re-reads the queue and removes a packet before delivering it.
    int i = 0;
    while (i < answerQueue.size()) {
        const queuedAnswer p = answerQueue.at(i);
        switch (p.code) {
        case Enums::RC_Login:
        case Enums::RC_AuthRequired:
            answerQueue.removeAt(i);
            Response(p.code, p.data, p.number);
            return;
        case Enums::RC_ServerMessage: {
            const QStringList fields = serverMessageFields(p.data);
            if (fields.size() != 2) {
                ++i;
                break;
            }
            log(QStringLiteral("RC_ServerMessage subcode %1").arg(fields.at(0)));
            answerQueue.removeAt(i);
            Response(p.code, p.data, p.number);
            return;
        }
        case Enums::RC_ChangeNotice:
            if (isNoticeForObject(p.data, currentObjectId)) {
                notice = p;
                haveNotice = true;
            }
            removedSystemCodes << QString::number(p.code);
            answerQueue.removeAt(i);
            break;
        case Enums::RC_ServerNotice:
        case Enums::RC_ServerNotice2:
            removedSystemCodes << QString::number(p.code);
            answerQueue.removeAt(i);
            Response(p.code, p.data, p.number);
            break;
        default:
            log(QStringLiteral("   MW other rcode %1").arg(p.code));
            answerQueue.removeAt(i);
            Response(p.code, p.data, p.number);
            return;
        }
    }
    if (!removedSystemCodes.isEmpty())
        log(QStringLiteral("   removed system codes: %1")
                .arg(removedSystemCodes.join(QStringLiteral(", "))));
    if (haveNotice)
        Response(Enums::RC_ChangeNotice, notice.data, notice.number);
}
