#pragma once

#include "core/enums.h"
#include "network/netpace.h"
#include "network/networkerparams.h"
#include "network/packetassemblers.h"
#include "network/packetudp.h"
#include "network/requestnumbers.h"
#include "network/serverinformation.h"
#include "network/tcpframereader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class DtlsAssociation;
class QTimer;
class TcpSocket;

// The client side of one open network project. It lives in a thread of its own: it finds the
// Manager directly on the local network or through the relay, logs in, and carries every
// request and its answer. The main window calls its slots by name and hears from it only
// through its queued signals.
class netWorker : public QObject
{
    Q_OBJECT
public:
    netWorker(const QString &projectName, const netWorkerParams &params);
    ~netWorker() override;

    // Read from the main window's thread.
    // The Manager's address while the work goes directly; empty through the relay.
    Q_INVOKABLE QString LanServerAddress() const;
    quint16 FilePort() const;
    QString ProjectName() const;
    Q_INVOKABLE QString Login() const;
    // The host name, a backslash and the operating-system user.
    Q_INVOKABLE QString ComputerName() const;

public slots:
    void work();
    // Called directly, before the search starts.
    void setConnectionParams(const QString &name, const QString &login, const QString &pass);
    void lookForHost();
    void setCredentials(const QString &user, const QString &pass);
    void connectAfterRelogin();
    void clearConnectionParams();
    // The id the login answer gave this client; only this thread writes it.
    void setClientId(int id);
    void request(Enums::RCode code, const QByteArray &data, bool wait);
    void disconnectFromServer();
    void setStopped(bool stop);
    void preparingToDie();

signals:
    // Empty: the connection failed or was lost; otherwise a refusal to show.
    void RequestTimeout(const QString &msg = QString());
    void AddToQueue(packetUdp p);
    // Once for every call of `request`, in order: the number its answers come under, 0 for
    // none (the worker has stopped).
    void RequestNumbered(quint8 number);
    void Finished();

private slots:
    void addMessage(const QString &message);
    void readDatagram(const QByteArray &data, const QString &senderIP);
    void heartbitTimeout();
    void timeoutRepeatRequest();
    void waitTimeout();
    void midTimeout();
    void connectToManagerUdp();
    void lanTimeout();
    void connectToManagerTcp();
    void tcpLANConnected();
    void tcpReadyRead();
    void tcpError();

private:
    using Association = QPointer<DtlsAssociation>;

    // Discovery and login.
    DtlsAssociation *createAssociation(const QString &address, quint16 port);
    void sendMiddlerHello(DtlsAssociation *association);
    void relayAnswer(const packetUdp &p, const QString &senderIP);
    void connectByLAN_UDP();
    void sendManagerHello(DtlsAssociation *association);
    void udpMidThreadConnectionReady();
    QByteArray loginJson() const;
    void startLoginWait(int ms);
    void lanLoginFailed();
    // Closes and deletes the associations of a table, but for the one at the exception.
    void closeAssociations(QHash<QString, Association> &table, const QString &exception);
    void abortDtlsMidSockets();
    void abortDtlsManSockets(const QString &exception);
    void emitRequestTimeout(const QString &msg);
    void setLanServerAddress(const QString &address);
    void log(const QString &message) const;

    // Datagrams.
    DtlsAssociation *currentManager() const;
    void handlePacket(const packetUdp &p, const QString &senderIP);
    void handleConfirmation(const packetUdp &p);
    void deliver(const packetUdp &p);
    void sendEncryptedPacket(DtlsAssociation *association, const packetUdp &packet, quint16 pause,
                             const QList<quint16> &only = {});
    void sendEncryptedDatagram(DtlsAssociation *association, qint8 code, quint8 number,
                               const QByteArray &payload, quint16 pause);
    void startTimerHb(int ms);
    bool lastSentIsLogin() const;
    // Takes the next request number; pieces kept under it belonged to an older request.
    quint8 nextNumber();
    qint64 now() const { return m_clock.elapsed(); }

    // TCP.
    void connectByLAN_TCP();
    void cleanLanSockets();
    void closeTcpConnection();
    void sendTcp(qint8 code, quint8 number, const QByteArray &data);
    void handleFrame(const packetUdp &p);

    const netWorkerParams params;
    QElapsedTimer m_clock;

    // Written from the main window's thread as well.
    mutable QMutex m_shared;
    QString projectName;
    QString login;
    QString password;
    QString lanServerAddress;
    serverInformation ServerInfo;

    QString computerName;
    bool authEmpty = false;
    // Also set directly from the main window's thread.
    std::atomic<bool> stopped{false};
    bool searchStarted = false;
    // The worker thread's own; new connection parameters ask it to start the search afresh.
    int step = 0;
    std::atomic<bool> restartSearch{false};
    QString relayAddress;

    QHash<QString, Association> relaySockets;
    QHash<QString, Association> lanSockets;
    Association relayManager;
    Association lanManager;
    bool udpEstablished = false;

    QHash<QString, QPointer<TcpSocket>> lanTcpSockets;
    QPointer<TcpSocket> tcpConnection;
    tcpFrameReader frameReader;

    QTimer *relayTimer = nullptr;
    QTimer *lanTcpTimer = nullptr;
    QTimer *heartbeatTimer = nullptr;
    QTimer *timerWait = nullptr;
    QTimer *repeatTimer = nullptr;

    requestNumbers numbers;
    quint8 clientId = 0;
    quint8 waitNumber = 0;
    // The numbers of the latest requests, the awaited one's last: windows ask one after another
    // without waiting for each other, so an earlier request's answer is still taken.
    QList<quint8> openNumbers;
    packetUdp lastSent;
    netPace pace;

    qint64 loginSentAt = 0;
    qint64 heartbeatSentAt = 0;
    qint64 heartbeatMark = 0;
    bool answerSeen = false;
    qint8 missedHeartbeats = 0;

    bool confirmed = false;
    // A request or login waits for its answer.
    bool m_awaiting = false;
    quint8 resendCount = 0;
    quint8 extensionCount = 0;
    bool refused = false;

    packetAssemblers assemblies;
    qint64 firstPieceAt = 0;
    qint64 nextResendRequestAt = 0;
    quint8 resendRequests = 0;
};
