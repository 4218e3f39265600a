#include "network/netpace.h"

namespace {
constexpr quint16 SlowestDoubledPause = 31;
constexpr quint8 GoodRun = 20;
constexpr qint64 SmallestUnit = 3;
constexpr qint64 LargestUnit = 255;
} // namespace

void netPace::ResendAsked()
{
    m_goodPackets = 0;
    if (m_pause <= SlowestDoubledPause)
        m_pause = quint16(m_pause * 2);
}

void netPace::GoodPacket()
{
    if (++m_goodPackets <= GoodRun)
        return;
    m_goodPackets = 0;
    if (m_pause > 1)
        m_pause /= 2;
}

void netPace::Average(qint64 responseMs)
{
    const qint64 unit = (m_timeUnit + qMax<qint64>(responseMs, 0)) / 2;
    m_timeUnit = quint8(qBound(SmallestUnit, unit, LargestUnit));
}
