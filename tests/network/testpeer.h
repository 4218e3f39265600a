#pragma once

#include "network/dtlsassociation.h"
#include "network/packetassembler.h"
#include "network/packetudp.h"

#include <QList>
#include <QObject>
#include <QTimer>

// The client side of the protocol as far as the tests need it: confirms one-piece packets,
// joins multi-piece ones, asks for missing pieces and resends the pieces it is asked for.
class testPeer : public QObject
{
    Q_OBJECT
public:
    testPeer(const QString &projectName, quint16 port, quint16 pieceSize = 1000);

    void Send(const packetUdp &packet, const QList<quint16> &only = {});
    // Whole packets received, confirmations and heartbeat answers included.
    QList<packetUdp> Received() const { return m_received; }
    QList<packetUdp> ReceivedWithCode(int effectiveCode) const;
    int ResendRequestsSent() const { return m_resendRequestsSent; }

    DtlsAssociation association;
    int readySignals = 0;

private:
    void datagramReceived(const QByteArray &datagram);
    void askForMissing();

    quint8 m_id = 0;
    packetAssembler m_assembler;
    QTimer m_missingTimer;
    packetUdp m_lastSent;
    QList<packetUdp> m_received;
    int m_resendRequestsSent = 0;
};
