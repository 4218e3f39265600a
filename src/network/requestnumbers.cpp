#include "network/requestnumbers.h"

namespace {
constexpr int Ring = 255;
} // namespace

quint8 requestNumbers::Next()
{
    m_counter = m_counter == Ring ? 1 : quint8(m_counter + 1);
    m_delivered.remove(m_counter);
    return m_counter;
}

bool requestNumbers::IsAhead(quint8 number, quint8 awaited)
{
    if (awaited == 0 || number == 0 || number == awaited)
        return false;
    const int distance = (int(number) % Ring - int(awaited) % Ring + Ring) % Ring;
    return distance <= Ring / 2;
}

bool requestNumbers::FirstDelivery(quint8 number, qint8 code)
{
    if (number == 0)
        return true;
    QSet<qint8> &codes = m_delivered[number];
    if (codes.contains(code))
        return false;
    codes.insert(code);
    return true;
}
