#include "testpeer.h"

#include "core/enums.h"
#include "network/udpfragment.h"

#include <QStringList>

testPeer::testPeer(const QString &projectName, quint16 port, quint16 pieceSize)
    : association(QStringLiteral("127.0.0.1"), port, projectName,
                  DtlsAssociation::DefaultPreSharedKey(), pieceSize)
{
    connect(&association, &DtlsAssociation::EncryptedConnectionReady, this,
            [this] { ++readySignals; });
    connect(&association, &DtlsAssociation::DatagramReceived, this, &testPeer::datagramReceived);
    m_missingTimer.setSingleShot(true);
    m_missingTimer.setInterval(300);
    connect(&m_missingTimer, &QTimer::timeout, this, &testPeer::askForMissing);
    association.startHandshake();
}

void testPeer::Send(const packetUdp &packet, const QList<quint16> &only)
{
    m_lastSent = packet;
    association.SendEncryptedPacket(packet, 1, 100, only);
}

QList<packetUdp> testPeer::ReceivedWithCode(int effectiveCode) const
{
    QList<packetUdp> packets;
    for (const packetUdp &packet : m_received) {
        if (packet.EffectiveCode() == effectiveCode)
            packets.append(packet);
    }
    return packets;
}

void testPeer::datagramReceived(const QByteArray &datagram)
{
    udpFragment piece;
    if (udpFragment::Read(datagram, &piece) != udpFragment::Error::None)
        return;
    packetUdp packet;
    if (piece.Count == 1) {
        packet = piece.Header;
        if (!packetUdp::Uncompress(piece.Bytes, &packet.Payload))
            return;
        const int code = packet.EffectiveCode();
        if (code == Enums::RC_WorkerPacket && m_lastSent.EffectiveCode() == Enums::RC_Login)
            m_id = packet.Id;
        if (code != Enums::RC_WorkerPacket && code != 112 && code != 99)
            association.SendEncryptedPacket(
                packetUdp(Enums::RC_WorkerPacket, 0, packet.Number, m_id, "110"), 1, 100, {});
    } else {
        switch (m_assembler.Add(piece, &packet)) {
        case packetAssembler::Result::Incomplete:
            m_missingTimer.start();
            return;
        case packetAssembler::Result::Refused:
            return;
        case packetAssembler::Result::Complete:
            m_missingTimer.stop();
            break;
        }
    }
    if (packet.EffectiveCode() == 99) {
        QList<quint16> indices;
        for (const QByteArray &part : packet.Payload.split(',')) {
            if (!part.isEmpty())
                indices.append(quint16(part.toUInt()));
        }
        association.SendEncryptedPacket(m_lastSent, 1, 100, indices);
    }
    m_received.append(packet);
}

void testPeer::askForMissing()
{
    QStringList indices;
    const QList<quint16> missing = m_assembler.Missing();
    for (quint16 index : missing)
        indices.append(QString::number(index));
    if (indices.isEmpty() || m_resendRequestsSent >= 9)
        return;
    ++m_resendRequestsSent;
    association.SendEncryptedPacket(packetUdp(99, m_assembler.Code(), m_assembler.Number(), m_id,
                                              indices.join(QLatin1Char(',')).toLatin1()),
                                    1, 100, {});
    m_missingTimer.start();
}
