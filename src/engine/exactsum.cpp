#include "engine/exactsum.h"

#include <cmath>
#include <utility>

void exactSum::add(double value)
{
    if (!std::isfinite(value)) {
        m_special += value;
        m_overflow = true;
        return;
    }
    double x = value;
    int kept = 0;
    for (int j = 0; j < m_parts.size(); ++j) {
        double y = m_parts[j];
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double high = x + y;
        const double low = y - (high - x);
        if (low != 0)
            m_parts[kept++] = low;
        x = high;
    }
    m_parts.resize(kept);
    if (x == 0)
        return;
    if (!std::isfinite(x)) {
        // The parts no longer fit a double: the sum is that infinity.
        m_special += x;
        m_overflow = true;
        m_parts.clear();
        return;
    }
    m_parts.append(x);
}

void exactSum::add(qint64 value)
{
    // Both halves are exact doubles.
    add(double(value >> 32) * 4294967296.0);
    add(double(value & 0xffffffff));
}

double exactSum::value() const
{
    if (m_overflow)
        return m_special;
    int n = m_parts.size();
    if (n == 0)
        return 0;
    double high = m_parts[--n];
    double low = 0;
    // From the largest part down, until a part no longer fits the sum exactly.
    while (n > 0) {
        const double x = high;
        const double y = m_parts[--n];
        high = x + y;
        low = y - (high - x);
        if (low != 0)
            break;
    }
    // Half-way cases round to even across the parts below.
    if (n > 0 && ((low < 0 && m_parts[n - 1] < 0) || (low > 0 && m_parts[n - 1] > 0))) {
        const double y = low * 2;
        const double x = high + y;
        if (y == x - high)
            high = x;
    }
    return high;
}
