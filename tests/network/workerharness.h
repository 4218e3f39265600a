#pragma once

#include "core/enums.h"
#include "network/networker.h"
#include "network/networkerparams.h"
#include "network/packetudp.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <mutex>

#include <functional>

class QEventLoop;

// Runs a network worker in a thread of its own, as the main window does, and takes the main
// window's place on the other side of its queued signals: it records what the worker reports.
class workerHarness : public QObject
{
    Q_OBJECT
public:
    static const QString Project;

    // Short waits, and the relay at this port of the loopback address.
    static netWorkerParams FastParams(quint16 relayPort);

    explicit workerHarness(const netWorkerParams &params);
    ~workerHarness() override;

    netWorker *Worker() const { return m_worker; }
    void Connect(const QString &login, const QString &password);
    void Request(Enums::RCode code, const QByteArray &data, bool wait = true);
    void Relogin(const QString &login, const QString &password);
    // Queued like the main window's calls; blocking ones return when the worker has run them.
    void Call(const char *slot);
    void CallBlocking(const char *slot);
    // Ends the worker as the main window does when it disconnects.
    void Finish(bool sayGoodbye);

    QList<packetUdp> WithCode(int code) const;
    // Runs the event loop until this many packets have arrived, at most for the time given.
    bool WaitForPackets(int count, int timeoutMs);

    QList<packetUdp> packets;
    // Called for every packet as it arrives.
    std::function<void(const packetUdp &)> onPacket;
    QStringList timeouts;
    int finished = 0;

private slots:
    void addToQueue(packetUdp p);
    void requestTimeout(const QString &msg);

private:
    QThread m_thread;
    QPointer<netWorker> m_worker;
    // Whether the worker's thread still runs its loop: the worker is deleted by that thread as
    // it ends, so the test's thread posts to it only while holding this lock and seeing true.
    std::mutex m_aliveLock;
    bool m_alive = true;
    QEventLoop *m_loop = nullptr;
    int m_waitFor = 0;
};
