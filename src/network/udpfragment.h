#pragma once

#include "network/packetudp.h"

#include <QByteArray>

// One datagram of a packet as read from the wire: the packet's header, the piece header and
// the piece bytes.
class udpFragment
{
public:
    enum class Error { None, Truncated, BadMagic, IndexBeyondCount };

    // Fills the piece from a decrypted datagram; the piece length is the byte array's own.
    static Error Read(const QByteArray &datagram, udpFragment *piece);

    packetUdp Header;
    quint16 Count = 0;
    quint8 Pause = 0;
    quint8 TimeUnit = 0;
    quint16 Index = 0;
    QByteArray Bytes;
};
