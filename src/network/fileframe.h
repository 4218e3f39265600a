#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Frames of the file port: a signed 64-bit size N, a 32-bit length equal to N and N bytes of
// JSON, all big-endian. A size that is negative, larger than any file answer may be, or that
// disagrees with the length word breaks the stream, so that the connection is dropped instead
// of waiting for, or buffering, bytes that never make a frame.
class fileFrame
{
public:
    enum class Status { NeedMore, FrameRead, Broken };
    static constexpr qint64 MaxPayload = qint64(512) * 1024 * 1024;

    static QByteArray Make(const QByteArray &payload);
    // Takes at most one frame off the device.
    Status Read(QIODevice *device, QByteArray *payload);
    // Forgets a size already read, for a stream that starts again.
    void Reset() { m_size = -1; }
    qint64 PendingSize() const { return m_size; }

private:
    qint64 m_size = -1;
};
