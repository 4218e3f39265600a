#include "network/packetudp.h"

#include "core/enums.h"
#include "network/packetfields.h"
#include "network/packettcp.h"

#include <QDataStream>
#include <QtEndian>

#include <limits>
#include <zlib.h>

namespace {
constexpr char MagicBytes[3] = {'T', 'I', 'R'};

// zlib's deflate state at level 9 is about 270 KB: made and freed for every packet it cost the
// system more than the compression. Each thread keeps one and resets it, which writes the
// same bytes as a fresh one.
class Deflater
{
public:
    Deflater() { m_ready = deflateInit(&m_stream, 9) == Z_OK; }
    ~Deflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // As qCompress writes it: the length in four big-endian bytes, then the zlib stream.
    bool compress(const QByteArray &payload, QByteArray *out)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return false;
        const uLong bound = deflateBound(&m_stream, uLong(payload.size()));
        if (bound > uLong(std::numeric_limits<int>::max() - 4))
            return false;
        out->resize(int(4 + bound));
        qToBigEndian<quint32>(quint32(payload.size()), out->data());
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(payload.constData()));
        m_stream.avail_in = uInt(payload.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(out->data() + 4);
        m_stream.avail_out = uInt(bound);
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return false;
        out->resize(int(4 + m_stream.total_out));
        return true;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};
} // namespace

void packetUdp::SetMagic(qint8 *magic)
{
    for (int i = 0; i < 3; ++i)
        magic[i] = qint8(MagicBytes[i]);
}

bool packetUdp::IsMagic(const qint8 *magic)
{
    return magic[0] == MagicBytes[0] && magic[1] == MagicBytes[1] && magic[2] == MagicBytes[2];
}

packetUdp::packetUdp(QObject *parent) : QObject(parent)
{
    SetMagic(Magic);
}

packetUdp::packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
                     QObject *parent)
    : QObject(parent), Code(code), Subcode(subcode), Number(number), Id(id), Payload(payload)
{
    SetMagic(Magic);
}

packetUdp::packetUdp(const packetUdp &other) : QObject()
{
    *this = other;
}

packetUdp::packetUdp(const packetTcp &other) : QObject()
{
    CopyPacketFields(*this, other);
}

packetUdp &packetUdp::operator=(const packetUdp &other)
{
    CopyPacketFields(*this, other);
    return *this;
}

bool packetUdp::HasMagic() const
{
    return IsMagic(Magic);
}

qint8 packetUdp::EffectiveCode() const
{
    return Code == Enums::RC_ManagerToClient ? Subcode : Code;
}

QByteArray packetUdp::Compress(const QByteArray &payload)
{
    if (payload.isEmpty())
        return QByteArray(4, '\0');
    thread_local Deflater deflater;
    QByteArray compressed;
    if (deflater.compress(payload, &compressed))
        return compressed;
    return qCompress(payload, 9);
}

bool packetUdp::Uncompress(const QByteArray &compressed, QByteArray *payload)
{
    payload->clear();
    if (compressed.size() < 4)
        return false;
    const quint32 expected = qFromBigEndian<quint32>(compressed.constData());
    if (expected > quint32(MaxPayloadSize))
        return false;
    if (expected == 0)
        return true;
    *payload = qUncompress(compressed);
    if (quint32(payload->size()) == expected)
        return true;
    payload->clear();
    return false;
}

void packetUdp::WriteHeader(QDataStream &stream, quint8 number, qint8 code, qint8 subcode,
                            quint8 reserved, quint8 id)
{
    stream.writeRawData(MagicBytes, 3);
    stream << number << code << subcode << reserved << id;
}

QList<QByteArray> packetUdp::GetPieces(quint8 pause, quint8 timeUnit, const QList<quint16> &only,
                                       quint16 pieceSize) const
{
    QList<QByteArray> datagrams;
    const QByteArray compressed = Compress(Payload);
    if (pieceSize == 0 || compressed.size() > MaxWireSize)
        return datagrams;
    const qint64 count = (qint64(compressed.size()) + pieceSize - 1) / pieceSize;
    if (count > MaxPieceCount)
        return datagrams;
    for (quint16 i = 0; i < count; ++i) {
        if (!only.isEmpty() && !only.contains(i))
            continue;
        const int offset = int(i) * pieceSize;
        const quint16 length =
            quint16(i == count - 1 ? compressed.size() - offset : int(pieceSize));
        QByteArray datagram;
        datagram.reserve(HeaderSize + PieceHeaderSize + 4 + length);
        QDataStream stream(&datagram, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_2);
        WriteHeader(stream, Number, Code, Subcode, 0, Id);
        stream << quint16(count) << pause << timeUnit << i << length
               << compressed.mid(offset, length);
        datagrams.append(datagram);
    }
    return datagrams;
}

QDataStream &operator>>(QDataStream &stream, packetUdp &packet)
{
    char magic[3];
    if (stream.readRawData(magic, 3) != 3) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return stream;
    }
    for (int i = 0; i < 3; ++i)
        packet.Magic[i] = qint8(magic[i]);
    stream >> packet.Number >> packet.Code >> packet.Subcode >> packet.Reserved >> packet.Id;
    return stream;
}
