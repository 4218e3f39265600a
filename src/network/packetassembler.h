#pragma once

#include "network/packetudp.h"

#include <QByteArray>
#include <QList>
#include <QVector>

class udpFragment;

// Collects the pieces of one multi-piece packet. The packet is known by its code, subcode,
// number and piece count; a piece of another packet discards what was collected and starts
// afresh, so a lost packet never blocks the next one.
class packetAssembler
{
public:
    enum class Result { Incomplete, Complete, Refused };

    // With the last piece, fills packet with that piece's header and the uncompressed payload.
    Result Add(const udpFragment &piece, packetUdp *packet);
    void Reset();

    bool IsEmpty() const { return m_received == 0; }
    int Count() const { return m_pieces.size(); }
    int Received() const { return m_received; }
    QList<quint16> Missing() const;
    qint8 Code() const { return m_code; }
    qint8 Subcode() const { return m_subcode; }
    quint8 Number() const { return m_number; }

private:
    QVector<QByteArray> m_pieces;
    int m_received = 0;
    qint64 m_bytes = 0;
    qint8 m_code = 0;
    qint8 m_subcode = 0;
    quint8 m_number = 0;
};
