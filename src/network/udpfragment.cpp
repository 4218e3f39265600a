#include "network/udpfragment.h"

#include <QDataStream>

udpFragment::Error udpFragment::Read(const QByteArray &datagram, udpFragment *piece)
{
    QDataStream stream(datagram);
    stream.setVersion(QDataStream::Qt_5_2);
    stream >> piece->Header;
    if (stream.status() != QDataStream::Ok)
        return Error::Truncated;
    if (!piece->Header.HasMagic())
        return Error::BadMagic;
    quint16 length = 0;
    stream >> piece->Count >> piece->Pause >> piece->TimeUnit >> piece->Index >> length;
    if (stream.status() != QDataStream::Ok)
        return Error::Truncated;
    if (piece->Index >= piece->Count)
        return Error::IndexBeyondCount;
    stream >> piece->Bytes;
    if (stream.status() != QDataStream::Ok || piece->Bytes.isEmpty())
        return Error::Truncated;
    return Error::None;
}
