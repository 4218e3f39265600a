#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>

class QDataStream;
class packetTcp;

// One packet of the client/server protocol: eight header bytes and the payload, kept
// uncompressed; compression exists only on the wire.
class packetUdp : public QObject
{
    Q_OBJECT
public:
    explicit packetUdp(QObject *parent = nullptr);
    packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
              QObject *parent = nullptr);
    packetUdp(const packetUdp &other);
    packetUdp(const packetTcp &other);
    packetUdp &operator=(const packetUdp &other);

    static constexpr int HeaderSize = 8;
    // Piece header after the packet header: count, pause, time unit, index, length, byte count.
    static constexpr int PieceHeaderSize = 12;
    static constexpr quint16 MaxPieceCount = 0xFFFF;
    // Bounds what a peer can make us hold: 65535 pieces of the default size, compressed,
    // and what such a payload may unpack to.
    static constexpr int MaxWireSize = 64 * 1024 * 1024;
    static constexpr int MaxPayloadSize = 256 * 1024 * 1024;

    // The datagrams of this packet, in index order; with indices given, only those pieces.
    // Empty when the compressed payload needs more pieces than the header can count.
    QList<QByteArray> GetPieces(quint8 pause, quint8 timeUnit, const QList<quint16> &only,
                                quint16 pieceSize) const;

    bool HasMagic() const;
    static bool IsMagic(const qint8 *magic);
    static void SetMagic(qint8 *magic);
    // A packet the relay forwards from the Manager carries the Manager's code as subcode.
    qint8 EffectiveCode() const;

    static QByteArray Compress(const QByteArray &payload);
    // False for data that is corrupt or would unpack beyond the payload bound.
    static bool Uncompress(const QByteArray &compressed, QByteArray *payload);

    // Header bytes in wire order; the magic written is always the constant.
    static void WriteHeader(QDataStream &stream, quint8 number, qint8 code, qint8 subcode,
                            quint8 reserved, quint8 id);

    qint8 Magic[3];
    qint8 Code = 0;
    qint8 Subcode = 0;
    quint8 Reserved = 0;
    quint8 Number = 0;
    quint8 Id = 0;
    QByteArray Payload;
};

Q_DECLARE_METATYPE(packetUdp)

// Reads the eight header bytes only; the piece header and bytes follow in the datagram.
QDataStream &operator>>(QDataStream &stream, packetUdp &packet);
