#pragma once

#include <QtGlobal>

class QIODevice;
class packetTcp;

// Takes TCP frames off a stream one at a time. A length field it has read stays pending until
// the whole frame has arrived; a length no frame can have breaks the stream, so that the
// connection is dropped instead of waiting for, or buffering, bytes that never make a frame.
class tcpFrameReader
{
public:
    enum class Status { NeedMore, FrameRead, Broken };

    Status Read(QIODevice *device, packetTcp *packet);
    qint32 PendingLength() const { return m_pendingLength; }
    // What the device must hold before the next Read can go on: the length field, or the frame.
    qint64 BytesNeeded() const { return m_pendingLength > 0 ? m_pendingLength : 4; }

private:
    qint32 m_pendingLength = 0;
};
