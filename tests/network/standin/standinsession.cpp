#include "standinsession.h"

#include "core/enums.h"
#include "network/udpfragment.h"
#include "standindtlsserver.h"
#include "standinmanager.h"

#include <QPointer>

namespace {
// The pause the stand-in announces; it sends without pausing.
constexpr quint8 Pause = 1;
} // namespace

standinSession::standinSession(standinManager *manager, standinDtlsServer *server,
                               const QString &peer, bool relayed, QObject *parent)
    : QObject(parent), m_manager(manager), m_server(server), m_peer(peer), m_relayed(relayed)
{
    m_client.relayed = relayed;
    m_resendTimer.setSingleShot(true);
    connect(&m_resendTimer, &QTimer::timeout, this, &standinSession::requestMissing);
}

void standinSession::Receive(const QByteArray &datagram)
{
    if (m_manager->DropsDatagram())
        return;
    udpFragment piece;
    if (udpFragment::Read(datagram, &piece) != udpFragment::Error::None)
        return;
    if (piece.TimeUnit > 0)
        m_timeUnit = piece.TimeUnit;
    m_manager->NoteTimeUnit(piece.TimeUnit);
    if (piece.Count > 1 && m_manager->Faults().loseReceivedPieces.contains(piece.Index)) {
        const auto lost = qMakePair(piece.Header.Number, piece.Index);
        if (!m_lostPieces.contains(lost)) {
            m_lostPieces.insert(lost);
            return;
        }
    }
    if (piece.Count == 1) {
        packetUdp packet = piece.Header;
        if (packetUdp::Uncompress(piece.Bytes, &packet.Payload))
            handle(packet);
        return;
    }
    packetUdp packet;
    switch (m_assembler.Add(piece, &packet)) {
    case packetAssembler::Result::Complete:
        m_resendTimer.stop();
        handle(packet);
        break;
    case packetAssembler::Result::Incomplete:
        if (m_assembler.Received() == 1)
            m_resendRequests = 0;
        m_resendTimer.start(3 * m_timeUnit);
        break;
    case packetAssembler::Result::Refused:
        m_resendTimer.stop();
        break;
    }
}

void standinSession::handle(packetUdp packet)
{
    if (m_relayed && packet.Code == Enums::RC_ClientToManager) {
        packet.Code = packet.Subcode;
        packet.Subcode = 0;
    } else if (m_relayed && packet.Code == Enums::RC_ClientGoodbye) {
        packet.Subcode = 0;
    }
    if (packet.Code == 99) {
        m_manager->NoteResendRequest(packet.Payload);
        QList<quint16> indices;
        const QList<QByteArray> parts = packet.Payload.split(',');
        for (const QByteArray &part : parts) {
            if (!part.isEmpty())
                indices.append(quint16(part.toUInt()));
        }
        if (m_hasLastSent && !indices.isEmpty() && !m_manager->Faults().ignoreResendRequests)
            transmit(m_lastSent.GetPieces(Pause, m_timeUnit, indices, m_manager->PieceSize()),
                     false);
        return;
    }
    const QPointer<standinSession> self = this;
    const QList<packetUdp> answers =
        m_manager->Serve(packet, &m_client, [self](const packetUdp &answer) {
            if (self)
                self->send(answer);
        });
    for (const packetUdp &answer : answers)
        send(answer);
}

void standinSession::Push(int code, const QByteArray &text)
{
    send(packetUdp(qint8(code), 0, 0, m_client.id, text));
}

packetUdp standinSession::wrap(const packetUdp &packet) const
{
    return m_relayed ? packetUdp(Enums::RC_ManagerToClient, packet.Code, packet.Number, packet.Id,
                                 packet.Payload)
                     : packet;
}

void standinSession::send(const packetUdp &packet)
{
    const packetUdp wire = wrap(packet);
    if (packet.Code != Enums::RC_WorkerPacket && packet.Code != 112) {
        m_lastSent = wire;
        m_hasLastSent = true;
    }
    const QList<QByteArray> datagrams =
        wire.GetPieces(Pause, m_timeUnit, {}, m_manager->PieceSize());
    const int late = packet.Code == 112 ? m_manager->Faults().heartbeatDelayMs : 0;
    if (late > 0)
        QTimer::singleShot(late, this, [this, datagrams] { transmit(datagrams, true); });
    else
        transmit(datagrams, true);
}

void standinSession::transmit(const QList<QByteArray> &datagrams, bool firstSending)
{
    const standinFaults &faults = m_manager->Faults();
    for (int i = 0; i < datagrams.size(); ++i) {
        if (firstSending && datagrams.size() > 1 && faults.dropPieces.contains(quint16(i)))
            continue;
        const QByteArray datagram = datagrams.at(i);
        for (int copy = faults.duplicate ? 2 : 1; copy > 0; --copy) {
            if (m_manager->DropsDatagram())
                continue;
            if (faults.delayMs > 0)
                QTimer::singleShot(faults.delayMs, this,
                                   [this, datagram] { m_server->Send(m_peer, datagram); });
            else
                m_server->Send(m_peer, datagram);
        }
    }
}

void standinSession::requestMissing()
{
    const QList<quint16> missing = m_assembler.Missing();
    if (missing.isEmpty())
        return;
    if (++m_resendRequests > MaxResendRequests) {
        m_assembler.Reset();
        return;
    }
    QStringList indices;
    for (quint16 index : missing)
        indices.append(QString::number(index));
    m_manager->NoteResendRequestSent();
    const packetUdp wire = wrap(packetUdp(99, m_assembler.Code(), m_assembler.Number(), m_client.id,
                                          indices.join(QLatin1Char(',')).toLatin1()));
    transmit(wire.GetPieces(Pause, m_timeUnit, {}, m_manager->PieceSize()), false);
    m_resendTimer.start(3 * m_timeUnit);
}
