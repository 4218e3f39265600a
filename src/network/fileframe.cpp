#include "network/fileframe.h"

#include <QIODevice>
#include <QtEndian>

QByteArray fileFrame::Make(const QByteArray &payload)
{
    QByteArray frame(12, Qt::Uninitialized);
    qToBigEndian<qint64>(payload.size(), frame.data());
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 8);
    frame.append(payload);
    return frame;
}

fileFrame::Status fileFrame::Read(QIODevice *device, QByteArray *payload)
{
    if (m_size < 0) {
        if (device->bytesAvailable() < 8)
            return Status::NeedMore;
        char head[8];
        if (device->read(head, 8) != 8)
            return Status::Broken;
        const qint64 size = qFromBigEndian<qint64>(head);
        if (size < 0 || size > MaxPayload)
            return Status::Broken;
        m_size = size;
    }
    if (device->bytesAvailable() < 4 + m_size)
        return Status::NeedMore;
    char word[4];
    if (device->read(word, 4) != 4 || qint64(qFromBigEndian<quint32>(word)) != m_size)
        return Status::Broken;
    *payload = device->read(m_size);
    const bool whole = payload->size() == m_size;
    m_size = -1;
    return whole ? Status::FrameRead : Status::Broken;
}
