#include "formulas/datetyping.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace {
bool isPart(QChar c)
{
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

// The runs of one part letter in the format, each as (start, width).
QList<QPair<int, int>> partRuns(const QString &format)
{
    QList<QPair<int, int>> runs;
    for (int i = 0; i < format.size();) {
        int end = i;
        while (end < format.size() && format.at(end) == format.at(i))
            ++end;
        if (isPart(format.at(i)))
            runs << qMakePair(i, end - i);
        i = end;
    }
    return runs;
}
} // namespace

QString dateTyping::EditFormat(const QString &displayFormat)
{
    QString format;
    for (int i = 0; i < displayFormat.size();) {
        const QChar c = displayFormat.at(i);
        int end = i;
        while (end < displayFormat.size() && displayFormat.at(end) == c)
            ++end;
        if (isPart(c))
            format += QString(c == QLatin1Char('y') ? 4 : 2, c);
        else
            format += displayFormat.mid(i, end - i);
        i = end;
    }
    return format;
}

QString dateTyping::InputMask(const QString &editFormat)
{
    static const QString Special = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    QString mask;
    for (const QChar c : editFormat) {
        if (isPart(c)) {
            mask += QLatin1Char('9');
            continue;
        }
        if (Special.contains(c))
            mask += QLatin1Char('\\');
        mask += c;
    }
    return mask + QStringLiteral(";_");
}

QDate dateTyping::Read(const QString &text, const QString &editFormat)
{
    if (text.size() != editFormat.size())
        return QDate();
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < editFormat.size();) {
        const QChar c = editFormat.at(i);
        int end = i;
        while (end < editFormat.size() && editFormat.at(end) == c)
            ++end;
        if (!isPart(c)) {
            if (text.mid(i, end - i) != editFormat.mid(i, end - i))
                return QDate();
            i = end;
            continue;
        }
        QString digits;
        for (int k = i; k < end; ++k) {
            const QChar typed = text.at(k);
            if (typed.isDigit())
                digits += typed;
            else if (typed != QLatin1Char('_') && typed != QLatin1Char(' '))
                return QDate();
        }
        // A year of fewer digits would be a guess.
        if (digits.isEmpty() || (c == QLatin1Char('y') && digits.size() != end - i))
            return QDate();
        const int value = digits.toInt();
        if (c == QLatin1Char('d'))
            day = value;
        else if (c == QLatin1Char('M'))
            month = value;
        else
            year = value;
        i = end;
    }
    // QDate has no year 0; a date before the first year is no date either.
    if (year < 1)
        return QDate();
    return QDate(year, month, day);
}

QString dateTyping::Typed(const QString &keys, const QString &editFormat)
{
    const QList<QPair<int, int>> runs = partRuns(editFormat);
    if (runs.isEmpty())
        return QString();
    int places = 0;
    for (const auto &run : runs)
        places += run.second;
    QStringList parts;
    bool digitsOnly = true;
    for (const QChar c : keys)
        digitsOnly = digitsOnly && c.isDigit();
    if (digitsOnly) {
        if (keys.size() != places)
            return QString();
        int at = 0;
        for (const auto &run : runs) {
            parts << keys.mid(at, run.second);
            at += run.second;
        }
    } else {
        QString part;
        for (const QChar c : keys) {
            if (c.isDigit()) {
                part += c;
            } else if (!isPart(c) && editFormat.contains(c)) {
                parts << part;
                part.clear();
            } else {
                return QString();
            }
        }
        parts << part;
        if (parts.size() != runs.size() || parts.last().size() != runs.last().second)
            return QString();
    }
    QString text = editFormat;
    for (int i = 0; i < runs.size(); ++i) {
        const QString &digits = parts.at(i);
        const int width = runs.at(i).second;
        if (digits.isEmpty() || digits.size() > width ||
            (editFormat.at(runs.at(i).first) == QLatin1Char('y') && digits.size() != width))
            return QString();
        text.replace(runs.at(i).first, width, digits.rightJustified(width, QLatin1Char('0')));
    }
    return text;
}
