#pragma once

#include "network/packetudp.h"
#include "network/tcpframereader.h"
#include "standinclient.h"
#include "standinfaults.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

#include <functional>

class QTcpSocket;
class standinDtlsServer;
class standinHandler;
class standinSession;

// A stand-in for the server program on loopback: a DTLS port and a TCP port that answer the
// login and pass data requests to a handler. It stops by itself when its lifetime is over.
class standinManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxTcpClients = 8;
    static constexpr int DefaultLifetimeMs = 120000;

    explicit standinManager(const QByteArray &preSharedKey, QObject *parent = nullptr);
    ~standinManager() override;

    bool Start();
    void Stop();
    quint16 UdpPort() const;
    quint16 TcpPort() const { return m_tcp.serverPort(); }
    // Serves the clients of another DTLS port too; relayed clients speak wrapped packets.
    void AttachSessions(standinDtlsServer *server, bool relayed);

    void SetHandler(standinHandler *handler) { m_handler = handler; }
    void SetStructure(const QByteArray &structure) { m_structure = structure; }
    void SetPageSize(int pageSize) { m_pageSize = pageSize; }
    // The ids of the objects and forms the user may open, joined by ",".
    void SetAllowedForms(const QString &ids) { m_allowedForms = ids; }
    // Empty login: every login is accepted; otherwise others are asked for credentials.
    void SetCredentials(const QString &login, const QString &password);
    // Refuses every login with this code and text; code 0 accepts again.
    void SetRefusal(int code, const QByteArray &text);
    void SetPieceSize(quint16 pieceSize) { m_pieceSize = pieceSize; }
    quint16 PieceSize() const { return m_pieceSize; }
    void SetFaults(const standinFaults &faults) { m_faults = faults; }
    const standinFaults &Faults() const { return m_faults; }
    void SetLifetime(int ms);
    // Keys the login answer carries besides the id, the page size and the structure.
    void SetLoginExtras(const QJsonObject &extras) { m_loginExtras = extras; }
    // The project's pictures: the login answer lists this folder's files with their times
    // ("Resources"), and requests 12 and 44 answer a file's bytes (empty for an unknown name).
    void SetResourceFolder(const QString &folder) { m_resourceFolder = folder; }
    // While silent the Manager answers nothing at all, heartbeats and logins included.
    void SetSilent(bool silent) { m_silent = silent; }
    // Sends every logged-in client a packet of the Manager's own accord: a server message (3)
    // or a change notice (23).
    void Push(int code, const QByteArray &text);
    // The pictures asked for, in order.
    QStringList ResourceRequests() const { return m_resourceRequests; }

    // Answers to requests of these codes are kept until ReleaseHeld, which sends them in the
    // order their requests came: other answers overtake them.
    void HoldAnswers(const QSet<int> &codes) { m_heldCodes = codes; }
    void ReleaseHeld();
    int HeldCount() const { return m_held.size(); }
    // Each answer to a data request leaves after a random wait of up to this many ms, so that
    // the answers of requests made close together cross; 0 answers at once.
    void SetCrossingAnswers(int maxMs) { m_crossingMs = maxMs; }

    // Sends one packet to the client that asked, later; does nothing once that client is gone.
    using sender = std::function<void(const packetUdp &)>;
    // The packets the Manager answers one whole client packet with now; answers kept back or
    // late go through `later`.
    QList<packetUdp> Serve(const packetUdp &packet, standinClient *client,
                           const sender &later = sender());

    void NoteResendRequest(const QByteArray &indices);
    void NoteResendRequestSent() { ++m_resendRequestsSent; }
    void NoteTimeUnit(quint8 timeUnit) { m_lastTimeUnit = timeUnit; }
    // Decides whether the next datagram is lost, as the faults ask.
    bool DropsDatagram();

    QList<QJsonObject> Logins() const { return m_logins; }
    // Per login, whether it came through the relay.
    QList<bool> LoginRoads() const { return m_loginRoads; }
    // The indices of every resend request received, as sent.
    QList<QByteArray> ResendRequestTexts() const { return m_resendRequestTexts; }
    // Requests whose client id is not the one their client's login was given.
    int ForeignIds() const { return m_foreignIds; }
    // The time unit of the last datagram received.
    quint8 LastTimeUnit() const { return m_lastTimeUnit; }
    int HandlerCalls() const { return m_handlerCalls; }
    // Every copy of a request received, repeats included.
    int RequestCopies() const { return m_requestCopies; }
    int ConfirmationsReceived() const { return m_confirmationsReceived; }
    int ResendRequestsReceived() const { return m_resendRequestsReceived; }
    int ResendRequestsSent() const { return m_resendRequestsSent; }
    int Heartbeats() const { return m_heartbeats; }
    int Goodbyes() const { return m_goodbyes; }
    int BrokenTcpConnections() const { return m_brokenTcpConnections; }

signals:
    void Stopped();

private slots:
    void tcpNewConnection();

private:
    struct tcpClient
    {
        tcpFrameReader reader;
        standinClient client;
    };

    struct heldAnswers
    {
        QList<packetUdp> packets;
        sender send;
    };

    QList<packetUdp> login(const packetUdp &packet, standinClient *client);
    QByteArray resourceList() const;
    static packetUdp confirmation(const packetUdp &packet, const standinClient &client);
    quint8 nextClientId();
    void tcpRead(QTcpSocket *socket);
    void tcpWrite(QTcpSocket *socket, const packetUdp &packet);

    standinDtlsServer *m_udp;
    QTcpServer m_tcp;
    QTimer m_lifetime;
    QHash<QPair<standinDtlsServer *, QString>, standinSession *> m_sessions;
    QHash<QTcpSocket *, tcpClient *> m_tcpClients;
    standinHandler *m_handler = nullptr;
    QByteArray m_structure;
    int m_pageSize = 50;
    QString m_login;
    QString m_password;
    int m_refusalCode = 0;
    QByteArray m_refusalText;
    quint16 m_pieceSize = 1000;
    standinFaults m_faults;
    quint8 m_lastClientId = 0;
    QJsonObject m_loginExtras;
    QString m_allowedForms;
    QString m_resourceFolder;
    bool m_silent = false;
    QStringList m_resourceRequests;
    QSet<int> m_heldCodes;
    QList<heldAnswers> m_held;
    int m_crossingMs = 0;

    QRandomGenerator m_random{20230101};
    QList<QJsonObject> m_logins;
    QList<bool> m_loginRoads;
    QList<QByteArray> m_resendRequestTexts;
    int m_foreignIds = 0;
    quint8 m_lastTimeUnit = 0;
    int m_handlerCalls = 0;
    int m_requestCopies = 0;
    int m_confirmationsReceived = 0;
    int m_resendRequestsReceived = 0;
    int m_resendRequestsSent = 0;
    int m_heartbeats = 0;
    int m_goodbyes = 0;
    int m_brokenTcpConnections = 0;
};
