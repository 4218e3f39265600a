#include "network/packettcp.h"

#include "network/packetfields.h"

#include <QDataStream>
#include <QIODevice>

packetTcp::packetTcp(QObject *parent) : QObject(parent)
{
    packetUdp::SetMagic(Magic);
}

packetTcp::packetTcp(qint8 code, quint8 number, const QByteArray &payload, QObject *parent)
    : packetTcp(code, 0, number, 0, payload, parent)
{}

packetTcp::packetTcp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
                     QObject *parent)
    : packetTcp(parent)
{
    Code = code;
    Subcode = subcode;
    Number = number;
    Id = id;
    Payload = payload;
}

packetTcp::packetTcp(const packetTcp &other) : QObject()
{
    *this = other;
}

packetTcp &packetTcp::operator=(const packetTcp &other)
{
    CopyPacketFields(*this, other);
    return *this;
}

bool packetTcp::HasMagic() const
{
    return packetUdp::IsMagic(Magic);
}

QDataStream &operator<<(QDataStream &stream, const packetTcp &packet)
{
    const QByteArray compressed = packetUdp::Compress(packet.Payload);
    QIODevice *device = stream.device();
    if (compressed.size() > packetUdp::MaxWireSize || !device) {
        stream.setStatus(QDataStream::WriteFailed);
        return stream;
    }
    const qint64 start = device->pos();
    stream << qint32(0);
    packetUdp::WriteHeader(stream, packet.Number, packet.Code, packet.Subcode, 0, packet.Id);
    stream << compressed;
    const qint64 end = device->pos();
    device->seek(start);
    stream << qint32(end - start - 4);
    device->seek(end);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, packetTcp &packet)
{
    packetUdp header;
    stream >> header;
    QByteArray compressed;
    stream >> compressed;
    if (stream.status() != QDataStream::Ok)
        return stream;
    CopyPacketFields(packet, header);
    if (!packetUdp::Uncompress(compressed, &packet.Payload))
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream;
}
