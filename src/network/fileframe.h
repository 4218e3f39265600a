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
    // The largest file the program attaches to a record.
    static constexpr qint64 MaxFile = 41943040;
    // One file in base64 with the JSON keys around it: the largest frame the program itself
    // sends, and so the largest answer it takes. Names and keys fit many times in the spare.
    static constexpr qint64 MaxPayload = (MaxFile + 2) / 3 * 4 + 1024 * 1024;

    static QByteArray Make(const QByteArray &payload);
    // Takes at most one frame off the device.
    Status Read(QIODevice *device, QByteArray *payload);
    // Forgets a size already read, for a stream that starts again.
    void Reset() { m_size = -1; }
    qint64 PendingSize() const { return m_size; }

private:
    qint64 m_size = -1;
};
