#include "network/tcpframereader.h"

#include "network/packettcp.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

tcpFrameReader::Status tcpFrameReader::Read(QIODevice *device, packetTcp *packet)
{
    if (m_pendingLength == 0) {
        if (device->bytesAvailable() < 4)
            return Status::NeedMore;
        char field[4];
        if (device->read(field, 4) != 4)
            return Status::Broken;
        const qint32 length = qFromBigEndian<qint32>(field);
        if (length < packetTcp::MinFrameLength || length > packetTcp::MaxFrameLength)
            return Status::Broken;
        m_pendingLength = length;
    }
    if (device->bytesAvailable() < m_pendingLength)
        return Status::NeedMore;
    const QByteArray frame = device->read(m_pendingLength);
    const bool complete = frame.size() == m_pendingLength;
    m_pendingLength = 0;
    if (!complete)
        return Status::Broken;
    QDataStream stream(frame);
    stream.setVersion(QDataStream::Qt_5_2);
    stream >> *packet;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return Status::Broken;
    return Status::FrameRead;
}
