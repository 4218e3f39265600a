#pragma once

#include "core/enums.h"
#include "core/requestengine.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class answerHandler;

// Carries requests from the windows to the local engine or the network worker and routes each
// answer to the window that asked. Answers the main window handles itself leave as signals.
// Lives on the GUI thread; the worker is reached only by queued calls.
class requestDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit requestDispatcher(QObject *parent = nullptr);
    ~requestDispatcher() override;

    void SetEngine(std::unique_ptr<requestEngine> engine);
    // Decides per request whether the local engine or the worker serves it.
    void SetWorkLocal(std::function<bool()> workLocal);
    // Whether a served project's windows stayed after its connection ended: a request with
    // neither engine nor worker is then refused and its window told; otherwise (no project, or
    // one being closed) it is dropped quietly. Unset: refused.
    void SetConnectionEnded(std::function<bool()> connectionEnded);
    // The network worker (slots `request`, `clearConnectionParams`); null when none.
    void SetWorker(QObject *worker);
    QObject *Worker() const { return m_worker; }
    // The debug-log switch, asked before every line.
    void SetLogSwitch(std::function<bool()> logOn);

    QObject *Requester() const { return requester; }
    int RequesterKind() const { return requesterKind; }
    // Makes a window the requester again, for example the one beneath a closed record card.
    void SetRequester(QObject *window, int kind);
    int CurrentObjectId() const { return currentObjectId; }
    void SetCurrentObjectId(int id) { currentObjectId = id; }
    bool IsWaiting() const { return waiting; }

    // Kind of a requesting window by the prefix of its object name; 0 for any other name.
    static int KindOfName(const QString &objectName);
    // Hands one request to an engine the way local work does: a batch code's text split at
    // "|||" with empty parts dropped, any other code's text whole. Whoever serves requests
    // with the engine goes through here, so that the answers match local work.
    static void ServeWithEngine(requestEngine *engine, Enums::RCode code, const QByteArray &data,
                                const requestEngine::Responder &respond);

    // A request that arrives while the local engine serves another one (a long request lets
    // events through, or a window asks again from inside its answer) waits in a queue and is
    // served, in the order of arrival, when that one has ended: it never runs inside the other
    // one's work, such as the open transaction of a CSV import.
    void sendRequest(QObject *sender, Enums::RCode code, const QByteArray &data, bool wait);
    void Response(int code, const QByteArray &data, int number = 0);
    // One answer from the worker, under its effective code.
    void addToQueue(int code, quint8 number, const QByteArray &data);
    // The worker numbered the next request handed to it: its answers come under the number.
    void RequestNumbered(quint8 number);
    void ResetWaitUrgentCode();
    // Network work ends: nobody waits any more and the answers not yet delivered are dropped.
    // The windows whose requests went unanswered are remembered until EndUnanswered.
    void ClearQueue();
    // Ends the requests the ended connection left unanswered as a later request is ended
    // (see refuse): each window still there is told once the user kept the windows.
    void EndUnanswered();
    // Ends them before the windows are emptied and the cards closed: each window still there
    // hears that its request failed, and the user is told with the message what of its work
    // may not have been stored, where anything may not have been.
    void EndUnansweredBeforeClearing(const QString &message);

signals:
    void LoginAnswer(const QByteArray &data);
    void ServerMessage(const QByteArray &data);
    void ResourceFile(const QByteArray &data, bool changed);
    void ChangeNotice(const QByteArray &data);
    void FilesOperationResult(const QByteArray &data);
    void AuthorisationDemand();
    // The server refused this client; the worker has been told to forget its parameters.
    void ConnectionRefused(const QString &message);
    // An answer that no window takes: a failure, a server notice or an unknown code. `window`
    // is the window whose request failed, else the requester.
    void ErrorAnswer(const QString &message, QObject *window);

private:
    struct queuedAnswer
    {
        int code;
        quint8 number;
        QByteArray data;
    };

    struct pendingRequest
    {
        QPointer<QObject> sender;
        // Whether a window sent it, and its name: a window closed meanwhile gets no answer.
        bool fromWindow;
        QString senderName;
        // The requester kind it asked as: the answers of that kind reach it.
        int kind;
        // Counts the requests handed to the worker; and the worker's number, 0 till known.
        int serial;
        quint8 number;
        Enums::RCode code;
        QByteArray data;
        bool wait;
    };

    void dispatch(const pendingRequest &request);
    // A request that nothing can serve: no local engine applies and no worker is left, as
    // after the user kept the windows of a project whose connection was lost.
    void refuse(const pendingRequest &request);
    // The window's request ends unanswered: it hears that it failed and the user is told why.
    void tell(const pendingRequest &request, const QString &message, bool closing);
    void endUnanswered(const QString &message, bool closing);
    // The message of a failure with what the window adds to it.
    QString withNote(const QString &message, answerHandler *handler) const;
    // The requests that went to the worker and await an answer: the latest of each window.
    void remember(const pendingRequest &request);
    void forget(const QObject *window);
    // The unanswered request that an answer of this code (a failure too) and number answers:
    // the one under that number, else the oldest of that code whose number is not known yet;
    // -1 for none. Network answers of several windows cross: each is the answer of one of them.
    int answeredRequest(int code, quint8 number) const;
    void processQueue();
    void log(const QString &line) const;

    std::unique_ptr<requestEngine> m_engine;
    std::function<bool()> m_workLocal;
    std::function<bool()> m_connectionEnded;
    QPointer<QObject> m_worker;
    std::function<bool()> m_logOn;

    QPointer<QObject> requester;
    int requesterKind = 0;
    bool waiting = false;
    quint8 urgentCode = 255;
    QList<queuedAnswer> answerQueue;
    // Requests that arrived while the engine was serving one.
    QList<pendingRequest> pendingRequests;
    bool serving = false;
    // The requests handed to the worker, or asked while the user decides about a lost
    // connection, whose window has not had an answer since.
    QList<pendingRequest> unanswered;
    // The serials of the requests handed to the worker and not numbered yet, in order.
    QList<int> unnumbered;
    int lastSerial = 0;
    int currentObjectId = -1;
};
