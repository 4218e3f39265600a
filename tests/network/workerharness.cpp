#include "workerharness.h"

#include "cipherencoder.h"
#include "core/simplecrypt.h"

#include <QEventLoop>
#include <QTimer>

const QString workerHarness::Project = QStringLiteral("Base");

netWorkerParams workerHarness::FastParams(quint16 relayPort)
{
    netWorkerParams params;
    params.relayAddresses = QStringList{CipherEncoder::EncryptToString(
        SimpleCrypt::DefaultKey(), QStringLiteral("127.0.0.1"), SimpleCrypt::CryptoFlagChecksum)};
    params.relayUdpPort = relayPort;
    params.relayWaitMs = 3000;
    params.lanTcpWaitMs = 1000;
    params.requestWaitMs = 500;
    params.confirmedWaitMs = 1000;
    params.lanLoginWaitMs = 500;
    params.relayLoginWaitMs = 1000;
    params.loginResendWaitMs = 200;
    params.loginExtensionWaitMs = 300;
    params.tcpRequestWaitMs = 1000;
    params.tcpConfirmedWaitMs = 2000;
    params.heartbeatMs = 500;
    params.repeatMs = 10;
    return params;
}

workerHarness::workerHarness(const netWorkerParams &params)
    : m_worker(new netWorker(Project, params))
{
    connect(m_worker, &netWorker::AddToQueue, this, &workerHarness::addToQueue);
    connect(m_worker, &netWorker::RequestTimeout, this, &workerHarness::requestTimeout);
    connect(m_worker, &netWorker::Finished, this, [this] { ++finished; });
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_worker, &netWorker::work);
    // Quits from the worker's thread: the test's thread may be waiting for it.
    connect(m_worker, &netWorker::Finished, &m_thread, &QThread::quit, Qt::DirectConnection);
    // Deleted by its own thread as that ends, after the last call the test's thread posted.
    netWorker *worker = m_worker;
    connect(
        &m_thread, &QThread::finished, worker,
        [this, worker] {
            std::lock_guard<std::mutex> lock(m_aliveLock);
            m_alive = false;
            worker->deleteLater();
        },
        Qt::DirectConnection);
    m_thread.start();
}

workerHarness::~workerHarness()
{
    {
        std::lock_guard<std::mutex> lock(m_aliveLock);
        if (m_alive) {
            // The worker says goodbye and then reports Finished, which quits its thread from
            // there. No functor is queued: the sender would free it after the worker ran it,
            // ordered only by a count inside Qt that ThreadSanitizer cannot see.
            QMetaObject::invokeMethod(m_worker.data(), "preparingToDie", Qt::QueuedConnection);
        }
    }
    m_thread.wait();
    // The thread's last step ran under this lock; taking it orders that step before the
    // harness goes away, also for tools that cannot see inside QThread::wait.
    std::lock_guard<std::mutex> done(m_aliveLock);
}

void workerHarness::Connect(const QString &login, const QString &password)
{
    m_worker->setConnectionParams(Project, login, password);
    Call("lookForHost");
}

void workerHarness::Request(Enums::RCode code, const QByteArray &data, bool wait)
{
    QMetaObject::invokeMethod(m_worker, "request", Qt::QueuedConnection, Q_ARG(Enums::RCode, code),
                              Q_ARG(QByteArray, data), Q_ARG(bool, wait));
}

void workerHarness::Relogin(const QString &login, const QString &password)
{
    QMetaObject::invokeMethod(m_worker, "setCredentials", Qt::QueuedConnection,
                              Q_ARG(QString, login), Q_ARG(QString, password));
    Call("connectAfterRelogin");
}

void workerHarness::Call(const char *slot)
{
    QMetaObject::invokeMethod(m_worker, slot, Qt::QueuedConnection);
}

void workerHarness::CallBlocking(const char *slot)
{
    QMetaObject::invokeMethod(m_worker, slot, Qt::BlockingQueuedConnection);
}

void workerHarness::Finish(bool sayGoodbye)
{
    if (sayGoodbye)
        CallBlocking("disconnectFromServer");
    m_worker->setStopped(true);
    CallBlocking("preparingToDie");
    m_thread.wait(5000);
}

QList<packetUdp> workerHarness::WithCode(int code) const
{
    QList<packetUdp> found;
    for (const packetUdp &p : packets) {
        if (p.EffectiveCode() == code)
            found.append(p);
    }
    return found;
}

bool workerHarness::WaitForPackets(int count, int timeoutMs)
{
    if (packets.size() >= count)
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    m_waitFor = count;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    return packets.size() >= count;
}

void workerHarness::addToQueue(packetUdp p)
{
    packets.append(p);
    if (onPacket)
        onPacket(p);
    if (m_loop && packets.size() >= m_waitFor)
        m_loop->quit();
}

void workerHarness::requestTimeout(const QString &msg)
{
    timeouts.append(msg);
}
