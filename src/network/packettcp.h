#pragma once

#include "network/packetudp.h"

#include <QByteArray>
#include <QObject>

class QDataStream;

// A packet as it travels in one length-prefixed TCP frame.
class packetTcp : public QObject
{
    Q_OBJECT
public:
    explicit packetTcp(QObject *parent = nullptr);
    packetTcp(qint8 code, quint8 number, const QByteArray &payload, QObject *parent = nullptr);
    packetTcp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
              QObject *parent = nullptr);
    packetTcp(const packetTcp &other);
    packetTcp &operator=(const packetTcp &other);

    // What follows the length field: the header, the byte count and the compressed payload.
    static constexpr qint32 MinFrameLength = packetUdp::HeaderSize + 4;
    static constexpr qint32 MaxFrameLength = MinFrameLength + packetUdp::MaxWireSize;

    bool HasMagic() const;

    qint8 Magic[3];
    qint8 Code = 0;
    qint8 Subcode = 0;
    quint8 Reserved = 0;
    quint8 Number = 0;
    quint8 Id = 0;
    QByteArray Payload;
};

// Writes one complete frame; the stream's device must hold only this frame from the position
// where writing starts. A payload too large for a frame sets WriteFailed and writes nothing.
QDataStream &operator<<(QDataStream &stream, const packetTcp &packet);
// Reads what follows the length field; a payload that does not unpack sets ReadCorruptData.
QDataStream &operator>>(QDataStream &stream, packetTcp &packet);
