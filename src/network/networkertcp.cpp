#include "network/networker.h"
#include "network/packetfields.h"
#include "network/packettcp.h"
#include "network/tcpsocket.h"

#include <QDataStream>
#include <QTimer>

void netWorker::connectToManagerTcp()
{
    if (stopped)
        return;
    log(QStringLiteral("connectToManager"));
    connectByLAN_TCP();
}

void netWorker::connectByLAN_TCP()
{
    if (stopped)
        return;
    // A further attempt starts afresh instead of leaving the earlier connection open.
    closeTcpConnection();
    setLanServerAddress(QString());
    if (params.skipLan) {
        log(QStringLiteral("skip LAN connection"));
        lanTimeout();
        return;
    }
    const QString separator = QStringLiteral(",");
    log(QStringLiteral("lan ips: %1/%2")
            .arg(ServerInfo.ipv4.join(separator), ServerInfo.others.join(separator)));
    const auto open = [this](const QString &address,
                             QAbstractSocket::NetworkLayerProtocol protocol) {
        if (lanTcpSockets.contains(address))
            return;
        const bool ipv4 = protocol == QAbstractSocket::IPv4Protocol;
        log((ipv4 ? QStringLiteral("conn lan4 %1") : QStringLiteral("conn lan6 %1")).arg(address));
        auto *socket = new TcpSocket(address, this);
        socket->setReadBufferSize(qMax(0, params.buffer));
        connect(socket, &QTcpSocket::connected, this, &netWorker::tcpLANConnected);
        if (params.log)
            connect(socket, &QAbstractSocket::errorOccurred, this, &netWorker::tcpError);
        socket->connectToHost(address, ServerInfo.lanTcpPort, QIODevice::ReadWrite, protocol);
        lanTcpSockets.insert(address, socket);
    };
    for (const QString &address : qAsConst(ServerInfo.ipv4))
        open(address, QAbstractSocket::IPv4Protocol);
    for (const QString &address : qAsConst(ServerInfo.others))
        open(address, QAbstractSocket::IPv6Protocol);
    lanTcpTimer->start(params.lanTcpWaitMs);
}

void netWorker::tcpLANConnected()
{
    auto *socket = qobject_cast<TcpSocket *>(sender());
    if (!socket || tcpConnection)
        return;
    lanTcpTimer->stop();
    connect(socket, &QTcpSocket::readyRead, this, &netWorker::tcpReadyRead);
    tcpConnection = socket;
    frameReader = tcpFrameReader();
    setLanServerAddress(socket->Address());
    log(QStringLiteral("tcpLANConnected %1").arg(socket->Address()));
    cleanLanSockets();

    refused = false;
    const quint8 number = nextNumber();
    waitNumber = number;
    sendTcp(Enums::RC_Login, number, loginJson());
    // The login waits like a request: a Manager that never answers ends the attempt.
    loginSentAt = now();
    confirmed = false;
    m_awaiting = true;
    timerWait->start(params.tcpRequestWaitMs);
}

void netWorker::cleanLanSockets()
{
    log(QStringLiteral("cleanLS"));
    const QString server = LanServerAddress();
    for (auto it = lanTcpSockets.begin(); it != lanTcpSockets.end();) {
        if (it.key() == server) {
            ++it;
            continue;
        }
        if (TcpSocket *socket = it.value()) {
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        it = lanTcpSockets.erase(it);
    }
    log(QStringLiteral("END cleanLS"));
}

void netWorker::lanTimeout()
{
    log(QStringLiteral("T lanTimeout"));
    cleanLanSockets();
    relayTimer->stop();
    if (!LanServerAddress().isEmpty())
        return;
    log(QStringLiteral("no LAN TCP connection"));
    emitRequestTimeout(QString());
}

void netWorker::closeTcpConnection()
{
    if (!tcpConnection)
        return;
    lanTcpSockets.remove(tcpConnection->Address());
    tcpConnection->disconnect(this);
    tcpConnection->abort();
    tcpConnection->deleteLater();
    tcpConnection = nullptr;
}

void netWorker::sendTcp(qint8 code, quint8 number, const QByteArray &data)
{
    if (!tcpConnection)
        return;
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_2);
    stream << packetTcp(code, number, data);
    if (stream.status() != QDataStream::Ok) {
        log(QStringLiteral("T frame too large, code %1").arg(code));
        return;
    }
    tcpConnection->write(frame);
    tcpConnection->flush();
}

void netWorker::tcpReadyRead()
{
    if (stopped || !tcpConnection)
        return;
    log(QStringLiteral("tcpReadyRead"));
    for (;;) {
        packetTcp frame;
        switch (frameReader.Read(tcpConnection, &frame)) {
        case tcpFrameReader::Status::NeedMore: {
            // A read buffer smaller than the frame on its way would never let the rest in.
            const qint64 limit = tcpConnection->readBufferSize();
            if (limit > 0 && limit < frameReader.BytesNeeded())
                tcpConnection->setReadBufferSize(frameReader.BytesNeeded());
            return;
        }
        case tcpFrameReader::Status::Broken:
            log(QStringLiteral("T broken frame"));
            closeTcpConnection();
            emitRequestTimeout(QString());
            return;
        case tcpFrameReader::Status::FrameRead:
            break;
        }
        if (frame.HasMagic())
            handleFrame(packetUdp(frame));
        else
            log(QStringLiteral("T wrong magic %1 %2 %3")
                    .arg(int(frame.Magic[0]))
                    .arg(int(frame.Magic[1]))
                    .arg(int(frame.Magic[2])));
        if (stopped || !tcpConnection)
            return;
        if (tcpConnection->bytesAvailable() > 0)
            log(QStringLiteral("T RE-Read"));
    }
}

void netWorker::handleFrame(const packetUdp &p)
{
    const qint8 c = p.EffectiveCode();
    log(QStringLiteral("T enqueue %1, #%2, sz %3, ba %4")
            .arg(c)
            .arg(p.Number)
            .arg(p.Payload.size())
            .arg(tcpConnection->bytesAvailable()));
    if (c == Enums::RC_WorkerPacket) {
        if (p.Number != waitNumber)
            return;
        confirmed = true;
        if (timerWait->isActive())
            timerWait->start(params.tcpConfirmedWaitMs);
        return;
    }
    if (c == HeartbeatCode) {
        missedHeartbeats = 0;
        answerSeen = true;
        heartbeatMark = now();
        return;
    }
    if (p.Number != 0 && p.Number == waitNumber) {
        timerWait->stop();
        m_awaiting = false;
    }
    deliver(p);
}

void netWorker::tcpError()
{
    if (auto *socket = qobject_cast<TcpSocket *>(sender()))
        log(QStringLiteral("T %1: %2").arg(socket->Address(), socket->errorString()));
}
