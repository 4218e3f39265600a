#include "network/dtlsassociation.h"
#include "network/networker.h"
#include "network/packetfields.h"
#include "network/udpfragment.h"

#include <QStringList>
#include <QTimer>

namespace {
constexpr qint8 RelayAnswer = 1;
constexpr qint8 ResendRequest = 99;
constexpr quint8 MaxResends = 2;
constexpr quint8 MaxExtensions = 7;
constexpr quint8 MaxResendRequests = 9;
constexpr qint8 MaxMissedHeartbeats = 5;
// Requests whose answers are still taken after later ones.
constexpr int MaxOpenRequests = 32;

// Sent before the plain heartbeat after a tick without an answer.
const QByteArray HeartbeatFiller = QByteArrayLiteral(
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut "
    "labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco "
    "laboris nisi ut aliquip ex ea commodo consequat. ");

bool isControl(qint8 code)
{
    return code == Enums::RC_WorkerPacket || code == HeartbeatCode;
}
} // namespace

DtlsAssociation *netWorker::currentManager() const
{
    return LanServerAddress().isEmpty() ? relayManager.data() : lanManager.data();
}

bool netWorker::lastSentIsLogin() const
{
    return lastSent.Code == Enums::RC_Login ||
           (lastSent.Code == Enums::RC_ClientToManager && lastSent.Subcode == Enums::RC_Login);
}

quint8 netWorker::nextNumber()
{
    const quint8 number = numbers.Next();
    assemblies.Forget(number);
    return number;
}

void netWorker::sendEncryptedPacket(DtlsAssociation *association, const packetUdp &packet,
                                    quint16 pause, const QList<quint16> &only)
{
    if (!association)
        return;
    if (!isControl(packet.Code)) {
        if (&packet != &lastSent)
            lastSent = packet;
        waitNumber = packet.Number;
    }
    association->SendEncryptedPacket(packet, pause, pace.TimeUnit(), only);
}

void netWorker::sendEncryptedDatagram(DtlsAssociation *association, qint8 code, quint8 number,
                                      const QByteArray &payload, quint16 pause)
{
    sendEncryptedPacket(association, packetUdp(code, 0, number, clientId, payload), pause);
}

void netWorker::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    if (stopped) {
        emit RequestNumbered(0);
        return;
    }
    extensionCount = 0;
    const quint8 number = nextNumber();
    emit RequestNumbered(number);
    waitNumber = number;
    openNumbers.removeAll(number);
    openNumbers.append(number);
    while (openNumbers.size() > MaxOpenRequests)
        openNumbers.removeFirst();
    if (!udpEstablished) {
        log(QStringLiteral("T request %1 #%2").arg(int(code)).arg(number));
        sendTcp(qint8(code), number, data);
        if (wait) {
            confirmed = false;
            m_awaiting = true;
            timerWait->start(params.tcpRequestWaitMs);
        }
        return;
    }
    log(QStringLiteral("U rq %1 #%2").arg(int(code)).arg(number));
    if (!LanServerAddress().isEmpty()) {
        sendEncryptedPacket(lanManager, packetUdp(qint8(code), 0, number, clientId, data),
                            pace.Pause());
    } else if (code == Enums::RC_ClientGoodbye) {
        sendEncryptedPacket(relayManager, packetUdp(qint8(code), qint8(code), 0, clientId, data),
                            1);
    } else {
        const quint16 pause =
            code == Enums::RC_RelayFile ? quint16(2 * pace.Pause()) : pace.Pause();
        sendEncryptedPacket(
            relayManager, packetUdp(Enums::RC_ClientToManager, qint8(code), number, clientId, data),
            pause);
    }
    if (wait) {
        confirmed = false;
        resendCount = 0;
        m_awaiting = true;
        timerWait->start(params.requestWaitMs);
    }
}

void netWorker::readDatagram(const QByteArray &data, const QString &senderIP)
{
    auto *source = qobject_cast<DtlsAssociation *>(sender());
    udpFragment piece;
    switch (udpFragment::Read(data, &piece)) {
    case udpFragment::Error::None:
        break;
    case udpFragment::Error::BadMagic:
        log(QStringLiteral("read dg not from %1 %2 %3")
                .arg(int(piece.Header.Magic[0]))
                .arg(int(piece.Header.Magic[1]))
                .arg(int(piece.Header.Magic[2])));
        return;
    case udpFragment::Error::IndexBeyondCount:
        log(QStringLiteral("! packetNumber >= packetCount %1/%2")
                .arg(piece.Index)
                .arg(piece.Count));
        return;
    case udpFragment::Error::Truncated:
        log(QStringLiteral("read dg truncated, %1 bytes").arg(data.size()));
        return;
    }

    const packetUdp &header = piece.Header;
    const qint8 code = header.EffectiveCode();
    if (!isControl(code) && header.Number != 0 && header.Number != waitNumber &&
        !openNumbers.contains(header.Number)) {
        log(QStringLiteral("pn != wn %1/%2, code %3/%4")
                .arg(header.Number)
                .arg(waitNumber)
                .arg(header.Code)
                .arg(header.Subcode));
        // Only a number the worker has not given out yet is alarming; late answers, also
        // from before the numbers wrapped, are just dropped.
        if (requestNumbers::IsAhead(header.Number, waitNumber))
            emit RequestTimeout(QStringLiteral("p.Number > waitNumber"));
        return;
    }

    if (piece.Count == 1) {
        if (!isControl(code))
            sendEncryptedDatagram(source, Enums::RC_WorkerPacket, header.Number,
                                  QByteArrayLiteral("110"), 1);
        packetUdp packet(header);
        if (!packetUdp::Uncompress(piece.Bytes, &packet.Payload)) {
            log(QStringLiteral("dg does not uncompress, code %1").arg(code));
            return;
        }
        handlePacket(packet, senderIP);
        return;
    }

    if (header.Id == 0) {
        log(QStringLiteral("p.Id==0, packetCount: %1").arg(piece.Count));
        return;
    }
    assemblies.KeepOnly(QList<quint8>(openNumbers) << waitNumber);
    packetUdp packet;
    switch (assemblies.Add(piece, &packet)) {
    case packetAssemblers::Result::Refused:
        log(QStringLiteral("piece %1/%2 refused").arg(piece.Index).arg(piece.Count));
        if (!assemblies.Unfinished(waitNumber))
            repeatTimer->stop();
        return;
    case packetAssemblers::Result::Duplicate:
        log(QStringLiteral("piece %1/%2 of #%3 again")
                .arg(piece.Index)
                .arg(piece.Count)
                .arg(header.Number));
        return;
    case packetAssemblers::Result::Incomplete: {
        const qint64 arrived = now();
        const int received = assemblies.Find(header.Number)->Received() - 1;
        if (received == 0) {
            firstPieceAt = arrived;
            nextResendRequestAt = arrived + 3 * piece.TimeUnit;
            log(QStringLiteral("p1 - stop tw, start trr"));
            timerWait->stop();
            if (!repeatTimer->isActive())
                repeatTimer->start(params.repeatMs);
            resendRequests = 0;
        } else {
            const qint64 elapsed = arrived - firstPieceAt;
            nextResendRequestAt = received == 1
                                      ? arrived + elapsed * piece.Count + 2 * piece.TimeUnit
                                      : arrived + elapsed / received * piece.Count + piece.TimeUnit;
        }
        return;
    }
    case packetAssemblers::Result::Complete:
        log(QStringLiteral("r all #%1").arg(packet.Number));
        // Further answers under the same number are still awaited, as after a one-piece one.
        if (!assemblies.Unfinished(waitNumber))
            repeatTimer->stop();
        handlePacket(packet, senderIP);
        return;
    }
}

void netWorker::handlePacket(const packetUdp &p, const QString &senderIP)
{
    const qint8 c = p.EffectiveCode();
    if (p.Payload.isEmpty() && c != Enums::RC_WorkerPacket)
        log(QStringLiteral("hp: data isEmpty! %1/%2, id %3").arg(p.Code).arg(p.Subcode).arg(p.Id));
    // Packets of no request (number 0), and answers of earlier requests, leave the wait of the
    // awaited request alone.
    const bool awaited = p.Number != 0 && p.Number == waitNumber;
    if (!isControl(c) && awaited) {
        log(QStringLiteral("hp %1, stop timerWait").arg(c));
        timerWait->stop();
    }

    if (p.Code == ResendRequest || p.Subcode == ResendRequest) {
        QList<quint16> indices;
        const QList<QByteArray> parts = p.Payload.split(',');
        for (const QByteArray &part : parts) {
            if (part.isEmpty())
                continue;
            bool ok = false;
            const quint16 index = part.toUShort(&ok);
            indices.append(ok ? index : 0);
        }
        if (indices.isEmpty())
            return;
        pace.ResendAsked();
        sendEncryptedPacket(currentManager(), lastSent, pace.Pause(), indices);
        // The answer is still to come: its wait goes on.
        if (m_awaiting)
            timerWait->start(params.requestWaitMs);
        return;
    }

    if (c == Enums::RC_WorkerPacket) {
        handleConfirmation(p);
        return;
    }
    if (c == HeartbeatCode) {
        missedHeartbeats = 0;
        answerSeen = true;
        heartbeatMark = now();
        pace.Average(heartbeatMark - heartbeatSentAt);
        return;
    }

    pace.GoodPacket();
    if (c == RelayAnswer) {
        relayAnswer(p, senderIP);
        return;
    }
    if (awaited)
        m_awaiting = false;
    if (c == Enums::RC_Login || c < 0) {
        log(QStringLiteral("udp RC_Login response"));
        refused = c < 0;
        relayTimer->stop();
        if (c == Enums::RC_Login && !heartbeatTimer->isActive())
            startTimerHb(params.heartbeatMs);
    }
    deliver(p);
}

void netWorker::handleConfirmation(const packetUdp &p)
{
    // A late confirmation of an earlier packet says nothing about the awaited one.
    if (p.Number != waitNumber) {
        log(QStringLiteral("confirmation #%1 while #%2 awaited").arg(p.Number).arg(waitNumber));
        return;
    }
    confirmed = true;
    if (lastSentIsLogin()) {
        if (refused)
            return;
        clientId = p.Id;
        pace.Average(now() - loginSentAt);
        startTimerHb(params.heartbeatMs);
    }
    if (timerWait->isActive())
        timerWait->start(params.confirmedWaitMs);
}

void netWorker::deliver(const packetUdp &p)
{
    if (!numbers.FirstDelivery(p.Number, p.EffectiveCode())) {
        log(QStringLiteral("** SKIP duplicate %1 #%2").arg(p.EffectiveCode()).arg(p.Number));
        return;
    }
    emit AddToQueue(p);
}

void netWorker::timeoutRepeatRequest()
{
    if (stopped || now() < nextResendRequestAt)
        return;
    const packetAssembler *assembly = assemblies.Unfinished(waitNumber);
    const QList<quint16> missing = assembly ? assembly->Missing() : QList<quint16>();
    if (missing.isEmpty()) {
        repeatTimer->stop();
        return;
    }
    if (++resendRequests > MaxResendRequests) {
        log(QStringLiteral("trr: %1 pieces never came").arg(missing.size()));
        emitRequestTimeout(QString());
        return;
    }
    QStringList indices;
    for (quint16 index : missing)
        indices.append(QString::number(index));
    log(QStringLiteral("trr %1").arg(missing.size()));
    const qint8 subcode = LanServerAddress().isEmpty() ? assembly->Subcode() : assembly->Code();
    sendEncryptedPacket(currentManager(),
                        packetUdp(ResendRequest, subcode, numbers.Current(), clientId,
                                  indices.join(QLatin1Char(',')).toLatin1()),
                        pace.Pause());
    // After the last request the pieces get the time of a request's wait to come.
    nextResendRequestAt =
        now() + (resendRequests == MaxResendRequests ? qint64(params.requestWaitMs)
                                                     : 3 * qint64(pace.TimeUnit()));
}

void netWorker::waitTimeout()
{
    timerWait->stop();
    if (stopped)
        return;
    if (!udpEstablished) {
        log(confirmed ? QStringLiteral("T no answer") : QStringLiteral("confirm not received"));
        emitRequestTimeout(QString());
        return;
    }
    const bool login = lastSentIsLogin();
    log(QStringLiteral("wt %1 %2, wc:%3").arg(confirmed).arg(resendCount).arg(login));
    // The packet or its answer was lost: the Manager answers a repeated packet again, also
    // after it had confirmed it.
    if (resendCount < MaxResends) {
        ++resendCount;
        sendEncryptedPacket(currentManager(), lastSent, pace.Pause());
        timerWait->start(login ? params.loginResendWaitMs : 2 * pace.TimeUnit());
        return;
    }
    if (extensionCount < MaxExtensions) {
        ++extensionCount;
        sendEncryptedPacket(currentManager(), lastSent, pace.Pause());
        timerWait->start(login ? params.loginExtensionWaitMs : 4 * pace.TimeUnit());
        return;
    }
    log(QStringLiteral("wt confirmed, wfc: %1").arg(login));
    m_awaiting = false;
    if (!login) {
        emitRequestTimeout(QString());
        return;
    }
    if (!LanServerAddress().isEmpty())
        lanLoginFailed();
    midTimeout();
}

void netWorker::startTimerHb(int ms)
{
    answerSeen = true;
    heartbeatMark = now();
    heartbeatTimer->start(ms);
}

void netWorker::heartbitTimeout()
{
    if (stopped)
        return;
    if (!answerSeen) {
        log(QStringLiteral("hbMiss %1").arg(missedHeartbeats));
        if (++missedHeartbeats > MaxMissedHeartbeats) {
            emitRequestTimeout(QString());
            return;
        }
    }
    if (!udpEstablished)
        return;
    DtlsAssociation *association = currentManager();
    if (!answerSeen)
        sendEncryptedDatagram(association, HeartbeatCode, 0, HeartbeatFiller, 10);
    answerSeen = false;
    heartbeatSentAt = now();
    sendEncryptedDatagram(association, HeartbeatCode, 0, QByteArrayLiteral("112"), 1);
}
