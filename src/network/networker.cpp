#include "network/networker.h"

#include "core/const.h"
#include "core/logger.h"
#include "core/simplecrypt.h"
#include "core/str.h"
#include "core/translator.h"
#include "network/dtlsassociation.h"
#include "network/tcpsocket.h"

#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTimer>

namespace {
// The version of the Manager this client works with.
const QString BaseVersion = QStringLiteral("6.1");
} // namespace

netWorker::netWorker(const QString &projectName, const netWorkerParams &params)
    : params(params), projectName(projectName)
{
    m_clock.start();
    QString user = QString::fromLocal8Bit(qgetenv("USERNAME"));
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    computerName = QHostInfo::localHostName() + QLatin1Char('\\') + user;
    qRegisterMetaType<Enums::RCode>("Enums::RCode");
    qRegisterMetaType<packetUdp>("packetUdp");
}

netWorker::~netWorker()
{
    stopped = true;
}

QString netWorker::LanServerAddress() const
{
    QMutexLocker lock(&m_shared);
    return lanServerAddress;
}

quint16 netWorker::FilePort() const
{
    QMutexLocker lock(&m_shared);
    return ServerInfo.filePort;
}

QString netWorker::ProjectName() const
{
    QMutexLocker lock(&m_shared);
    return projectName;
}

QString netWorker::Login() const
{
    QMutexLocker lock(&m_shared);
    return login;
}

QString netWorker::ComputerName() const
{
    // Set once by the constructor.
    return computerName;
}

void netWorker::setLanServerAddress(const QString &address)
{
    QMutexLocker lock(&m_shared);
    lanServerAddress = address;
}

void netWorker::log(const QString &message) const
{
    if (params.log && logger::instance())
        logger::instance()->Write(message);
}

void netWorker::work()
{
    const auto make = [this](void (netWorker::*slot)()) {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, slot);
        return timer;
    };
    relayTimer = make(&netWorker::midTimeout);
    lanTcpTimer = make(&netWorker::lanTimeout);
    heartbeatTimer = make(&netWorker::heartbitTimeout);
    timerWait = make(&netWorker::waitTimeout);
    repeatTimer = make(&netWorker::timeoutRepeatRequest);
    relayTimer->setSingleShot(true);
    lanTcpTimer->setSingleShot(true);
    timerWait->setSingleShot(true);
}

void netWorker::setConnectionParams(const QString &name, const QString &login, const QString &pass)
{
    QMutexLocker lock(&m_shared);
    projectName = name;
    this->login = login;
    password = pass;
    authEmpty = false;
    restartSearch = true;
}

void netWorker::setCredentials(const QString &user, const QString &pass)
{
    QMutexLocker lock(&m_shared);
    login = user;
    password = pass;
    authEmpty = true;
}

void netWorker::clearConnectionParams()
{
    QMutexLocker lock(&m_shared);
    projectName.clear();
    login.clear();
    password.clear();
}

void netWorker::setClientId(int id)
{
    clientId = quint8(id & 0xFF);
}

void netWorker::setStopped(bool stop)
{
    log(QStringLiteral("setStopped %1").arg(stop));
    stopped = stop;
}

void netWorker::emitRequestTimeout(const QString &msg)
{
    // One failure ends the worker once: timers that were still running stay quiet.
    if (stopped.exchange(true))
        return;
    for (QTimer *timer : {relayTimer, lanTcpTimer, heartbeatTimer, timerWait, repeatTimer}) {
        if (timer)
            timer->stop();
    }
    emit RequestTimeout(msg);
}

void netWorker::addMessage(const QString &message)
{
    log(message);
}

DtlsAssociation *netWorker::createAssociation(const QString &address, quint16 port)
{
    auto *association =
        new DtlsAssociation(address, port, ProjectName(), params.preSharedKey, params.pieceSize);
    // Children of the worker: they go with it.
    association->setParent(this);
    connect(association, &DtlsAssociation::errorMessage, this, &netWorker::addMessage);
    connect(association, &DtlsAssociation::warningMessage, this, &netWorker::addMessage);
    connect(association, &DtlsAssociation::infoMessage, this, &netWorker::addMessage);
    connect(association, &DtlsAssociation::DatagramReceived, this, &netWorker::readDatagram);
    return association;
}

void netWorker::lookForHost()
{
    if (restartSearch.exchange(false))
        step = 0;
    searchStarted = true;
    if (params.tcp)
        step = 4;
    if (step > 3) {
        emitRequestTimeout(QString());
        return;
    }
    ++step;
    if (step == 1) {
        relayAddress.clear();
        SimpleCrypt cipher(params.cipherKey);
        for (const QString &enciphered : params.relayAddresses) {
            const QString address = cipher.decryptToString(enciphered);
            if (address.isEmpty()) {
                log(QStringLiteral("relay address does not decipher"));
                continue;
            }
            if (relaySockets.contains(address))
                continue;
            DtlsAssociation *association = createAssociation(address, params.relayUdpPort);
            const Association guard(association);
            connect(association, &DtlsAssociation::EncryptedConnectionReady, this,
                    [this, guard] { sendMiddlerHello(guard); });
            association->startHandshake();
            relaySockets.insert(address, association);
        }
        relayTimer->start(params.relayWaitMs);
        return;
    }
    if (step == 3) {
        if (ServerInfo.relayPort == 0) {
            emitRequestTimeout(QString());
            return;
        }
        DtlsAssociation *association = createAssociation(relayAddress, ServerInfo.relayPort);
        connect(association, &DtlsAssociation::EncryptedConnectionReady, this,
                &netWorker::udpMidThreadConnectionReady);
        relayManager = association;
        association->startHandshake();
        relaySockets.insert(relayAddress, association);
        relayTimer->start(params.relayWaitMs);
        return;
    }
    emitRequestTimeout(QString());
}

void netWorker::sendMiddlerHello(DtlsAssociation *association)
{
    if (!association)
        return;
    const QJsonObject hello{{QStringLiteral("N"), ProjectName()},
                            {Str::TagVersion(), Const::Version()}};
    sendEncryptedDatagram(association, Enums::RC_ClientHello, 0,
                          QJsonDocument(hello).toJson(QJsonDocument::Compact), 1);
    relayTimer->start(params.relayWaitMs);
}

void netWorker::relayAnswer(const packetUdp &p, const QString &senderIP)
{
    // Only the first answer counts: a repeated one must not start the direct search again.
    if (step != 1) {
        log(QStringLiteral("relay answer at step %1 ignored").arg(step));
        return;
    }
    relayTimer->stop();
    const QJsonObject answer = QJsonDocument::fromJson(p.Payload).object();
    if (!answer.contains(Str::TagVersion())) {
        log(QStringLiteral("no version"));
        emitRequestTimeout(QString());
        return;
    }
    const QString version = answer.value(Str::TagVersion()).toString();
    if (version != BaseVersion) {
        log(QStringLiteral("version %1, base version %2").arg(BaseVersion, version));
        emitRequestTimeout(Translator::Tr(QStringLiteral("Base \"%1\" works under the control of "
                                                         "Tirn v%2."))
                               .arg(ProjectName(), version));
        return;
    }
    {
        QMutexLocker lock(&m_shared);
        ServerInfo.Read(answer);
    }
    relayAddress = senderIP;
    step = 2;
    if (ServerInfo.lanUdpPort != 0)
        connectToManagerUdp();
    else
        midTimeout();
}

void netWorker::connectToManagerUdp()
{
    if (stopped)
        return;
    abortDtlsMidSockets();
    connectByLAN_UDP();
}

void netWorker::connectByLAN_UDP()
{
    if (stopped)
        return;
    step = 2;
    if (params.skipLan) {
        log(QStringLiteral("skip LAN connection (udp)"));
        abortDtlsManSockets(QString());
        midTimeout();
        return;
    }
    relayTimer->stop();
    for (const QString &address : qAsConst(ServerInfo.ipv4)) {
        log(QStringLiteral("Udp connect to manager %1:%2").arg(address).arg(ServerInfo.lanUdpPort));
        DtlsAssociation *association = createAssociation(address, ServerInfo.lanUdpPort);
        const Association guard(association);
        connect(association, &DtlsAssociation::EncryptedConnectionReady, this,
                [this, guard] { sendManagerHello(guard); });
        lanSockets.insert(address, association);
        association->startHandshake();
    }
    relayTimer->start(params.relayWaitMs);
}

QByteArray netWorker::loginJson() const
{
    QMutexLocker lock(&m_shared);
    const QJsonObject json{
        {Str::TagLogin(), login},
        {Str::TagPassword(), password},
        {Str::TagComputerName(), computerName},
        {Str::TagVersion(), Const::Version()},
        {Str::TagOS(), QStringLiteral("2")},
        {Str::TagAuthEmpty(), authEmpty ? QStringLiteral("1") : QStringLiteral("0")},
    };
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

void netWorker::startLoginWait(int ms)
{
    loginSentAt = now();
    confirmed = false;
    m_awaiting = true;
    resendCount = 0;
    extensionCount = 0;
    timerWait->start(ms);
}

void netWorker::sendManagerHello(DtlsAssociation *association)
{
    // The first association to the Manager wins; the others are closed below.
    if (!association || !LanServerAddress().isEmpty())
        return;
    const QString address = lanSockets.key(association);
    if (address.isEmpty())
        return;
    relayTimer->stop();
    setLanServerAddress(address);
    udpEstablished = true;
    lanManager = association;
    abortDtlsManSockets(address);
    // A login starts afresh: an earlier refusal must not keep its confirmation from counting.
    refused = false;
    sendEncryptedPacket(association,
                        packetUdp(Enums::RC_Login, 0, nextNumber(), clientId, loginJson()), 1);
    startLoginWait(params.lanLoginWaitMs);
}

void netWorker::udpMidThreadConnectionReady()
{
    udpEstablished = true;
    relayTimer->stop();
    refused = false;
    sendEncryptedPacket(
        relayManager,
        packetUdp(Enums::RC_ClientToManager, Enums::RC_Login, nextNumber(), clientId, loginJson()),
        1);
    startLoginWait(params.relayLoginWaitMs);
}

void netWorker::lanLoginFailed()
{
    // The Manager took the handshake but not the login: what follows goes through the relay.
    abortDtlsManSockets(QString());
    lanManager = nullptr;
    setLanServerAddress(QString());
}

void netWorker::midTimeout()
{
    if (stopped)
        return;
    relayTimer->stop();
    if (!searchStarted) {
        log(QStringLiteral("midTimeout %1").arg(relayAddress));
        emitRequestTimeout(QString());
        return;
    }
    abortDtlsMidSockets();
    lookForHost();
}

void netWorker::connectAfterRelogin()
{
    if (!udpEstablished) {
        connectToManagerTcp();
        return;
    }
    heartbeatTimer->stop();
    if (!LanServerAddress().isEmpty()) {
        abortDtlsManSockets(QString());
        lanManager = nullptr;
        setLanServerAddress(QString());
        connectToManagerUdp();
        return;
    }
    abortDtlsMidSockets();
    abortDtlsManSockets(QString());
    step = 0;
    lookForHost();
}

void netWorker::closeAssociations(QHash<QString, Association> &table, const QString &exception)
{
    for (auto it = table.begin(); it != table.end();) {
        if (it.key() == exception) {
            ++it;
            continue;
        }
        if (DtlsAssociation *association = it.value()) {
            association->Close();
            association->deleteLater();
            if (association == relayManager)
                relayManager = nullptr;
        }
        it = table.erase(it);
    }
}

void netWorker::abortDtlsMidSockets()
{
    closeAssociations(relaySockets, QString());
}

void netWorker::abortDtlsManSockets(const QString &exception)
{
    closeAssociations(lanSockets, exception);
}

void netWorker::disconnectFromServer()
{
    log(QStringLiteral("T disconnectFromServer"));
    request(Enums::RC_ClientGoodbye, QByteArrayLiteral("105"), false);
    if (!udpEstablished)
        closeTcpConnection();
}

void netWorker::preparingToDie()
{
    log(QStringLiteral("preptodie"));
    stopped = true;
    for (QTimer *timer : {relayTimer, lanTcpTimer, heartbeatTimer, timerWait, repeatTimer}) {
        if (timer) {
            timer->disconnect(this);
            timer->stop();
        }
    }
    closeTcpConnection();
    log(QStringLiteral("preptodie END"));
    emit Finished();
}
