#include "formulas/numbertext.h"

#include <cmath>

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

#ifdef __SIZEOF_INT128__
// The value is exactly mantissa * 2^-shift, so its count of units of the last decimal comes
// out of whole numbers, a half rounded away from zero as Qt rounds it. False for a value
// that rounds to zero (Qt decides its sign) or lies outside what is done here.
bool fixedDigits(double value, int decimals, QString *text)
{
    if (decimals < 0 || decimals > 9 || !std::isfinite(value) || value == 0 ||
        std::fabs(value) >= 1e9)
        return false;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const int shift = 53 - exponent;
    if (shift <= 0 || shift > 120)
        return false;
    using wide = unsigned __int128;
    const auto mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    const wide scaled = wide(mantissa) * WholePowersOfTen[decimals];
    wide units = scaled >> shift;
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
    at = digitsBefore(at, static_cast<quint64>(units / unit));
    if (value < 0)
        *--at = '-';
    *text = QString::fromLatin1(at, int(end - at));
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
    return QString::fromLatin1(at, int(end - at));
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
