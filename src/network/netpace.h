#pragma once

#include <QtGlobal>

// The worker's pace: the pause slept after every datagram, and the time unit that times its
// resend requests and waits; both travel in every piece header.
class netPace
{
public:
    quint16 Pause() const { return m_pause; }
    quint8 TimeUnit() const { return m_timeUnit; }

    // The other side asked for pieces again: send slower.
    void ResendAsked();
    // Another packet arrived in good order; a long run of them makes the pause shorter.
    void GoodPacket();
    // Averages the time unit with a measured response time. The unit travels in one byte:
    // a long response gives the largest unit, not its low eight bits.
    void Average(qint64 responseMs);

private:
    quint16 m_pause = 16;
    quint8 m_goodPackets = 0;
    quint8 m_timeUnit = 100;
};
