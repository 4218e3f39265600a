#include "formulas/datetext.h"

#include <QDate>

namespace {
void appendDigits(QString &out, int value, int width)
{
    char digits[4];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 4);
    for (int pad = count; pad < width; ++pad)
        out.append(QLatin1Char('0'));
    while (count > 0)
        out.append(QLatin1Char(digits[--count]));
}

// Punctuation, digits and spaces stand for themselves; letters and quotes may mean more.
bool literal(char16_t c)
{
    return c < 128 && c != u'\'' && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
}
} // namespace

QString dateText::Format(const QDate &date, const QString &format)
{
    if (!date.isValid())
        return date.toString(format);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(format);
    QString out;
    out.reserve(format.size() + 4);
    const int size = format.size();
    for (int i = 0; i < size;) {
        const char16_t c = format.at(i).unicode();
        int repeat = 1;
        while (i + repeat < size && format.at(i + repeat).unicode() == c)
            ++repeat;
        if (c == u'd' && repeat <= 2)
            appendDigits(out, day, repeat);
        else if (c == u'M' && repeat <= 2)
            appendDigits(out, month, repeat);
        else if (c == u'y' && repeat == 2)
            appendDigits(out, year % 100, 2);
        else if (c == u'y' && repeat == 4)
            appendDigits(out, year, 4);
        else if (literal(c))
            out.append(format.midRef(i, repeat));
        else
            return date.toString(format);
        i += repeat;
    }
    return out;
}
