#include "formulas/numbertext.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr quint32 WholePowersOfTen[] = {1,      10,      100,      1000,      10000,
                                        100000, 1000000, 10000000, 100000000, 1000000000};

// Writes the digits of value backwards, ending at end; returns where they start.
char *digitsBefore(char *end, quint64 value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

QString latin1Text(const char *from, const char *end)
{
    QString text(int(end - from), Qt::Uninitialized);
    QChar *to = text.data();
    while (from != end)
        *to++ = QLatin1Char(*from++);
    return text;
}

#ifdef __SIZEOF_INT128__
// A normal value is exactly mantissa * 2^-shift, so its count of units of the last decimal
// comes out of whole numbers, a half rounded away from zero as Qt rounds it. False for a
// value that rounds to zero (Qt decides its sign) or lies outside what is done here.
bool fixedDigits(double value, int decimals, QString *text)
{
    if (decimals < 0 || decimals > 9 || !(std::fabs(value) < 1e9))
        return false;
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = int((bits >> 52) & 0x7ff);
    // Zero and subnormal values: too small to bother.
    if (exponent == 0)
        return false;
    const quint64 mantissa = (bits & ((quint64(1) << 52) - 1)) | (quint64(1) << 52);
    const int shift = 1075 - exponent; // at least 23 below a billion
    if (shift > 120)
        return false;
    using wide = unsigned __int128;
    const wide scaled = wide(mantissa) * WholePowersOfTen[decimals];
    // Below a billion times 10^9: fits 64 bits.
    auto units = static_cast<quint64>(scaled >> shift);
    if (((scaled >> (shift - 1)) & 1u) != 0)
        ++units;
    if (units == 0)
        return false;
    const quint32 unit = WholePowersOfTen[decimals];
    char digits[40];
    char *const end = digits + sizeof digits;
    char *at = end;
    if (decimals > 0) {
        auto part = static_cast<quint32>(units % unit);
        for (int i = 0; i < decimals; ++i, part /= 10)
            *--at = char('0' + part % 10);
        *--at = '.';
    }
    at = digitsBefore(at, units / unit);
    if (value < 0)
        *--at = '-';
    *text = latin1Text(at, end);
    return true;
}
#else
bool fixedDigits(double, int, QString *)
{
    return false;
}
#endif

// A text of an optional minus, digits and an optional point with digits after it, at most 15
// digits in all and not zero: its digits are a whole number a double holds exactly, and one
// division by an exact power of ten rounds as a full conversion does. False for any other.
bool readPlain(const QString &text, double *value)
{
    const QChar *c = text.constData();
    const int size = text.size();
    int i = 0;
    const bool negative = size > 0 && c[0] == QLatin1Char('-');
    if (negative)
        ++i;
    const int first = i;
    quint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < size; ++i) {
        const ushort u = c[i].unicode();
        if (u >= '0' && u <= '9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + (u - '0');
            if (point)
                ++decimals;
        } else if (u == '.' && !point) {
            // Digits on both sides of the point; a leading zero only right before it.
            if (i == first || (i - first > 1 && c[first] == QLatin1Char('0')))
                return false;
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || digits == 0 || (point && decimals == 0) ||
        (!point && count > 1 && c[first] == QLatin1Char('0')))
        return false;
    const double read = double(digits) / ExactPowersOfTen[decimals];
    *value = negative ? -read : read;
    return true;
}

} // namespace

QString numberText::Fixed(double value, int decimals)
{
    QString text;
    return fixedDigits(value, decimals, &text) ? text : QString::number(value, 'f', decimals);
}

QString numberText::Whole(qint64 value)
{
    char digits[24];
    char *const end = digits + sizeof digits;
    // The magnitude as unsigned, so that the smallest value has one too.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    char *at = digitsBefore(end, magnitude);
    if (value < 0)
        *--at = '-';
    return latin1Text(at, end);
}

double numberText::Read(const QString &text, bool *ok)
{
    double value = 0;
    if (readPlain(text, &value)) {
        if (ok)
            *ok = true;
        return value;
    }
    return text.toDouble(ok);
}
