#include "runtime/card/cardvalues.h"

#include <QStringList>
#include <QTime>

double cardValues::ReadNumber(const QString &text, const QLocale &locale, bool *ok)
{
    bool read = false;
    double value = QLocale::c().toDouble(text.trimmed(), &read);
    if (!read)
        value = locale.toDouble(text.trimmed(), &read);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

QString cardValues::LocaleNumber(double value, int decimals, const QLocale &locale)
{
    QString text = locale.toString(value, 'f', decimals);
    text.remove(locale.groupSeparator());
    return text;
}

QString cardValues::PlainText(QString text)
{
    text.remove(QStringLiteral("||"));
    return text.trimmed();
}

QDate cardValues::ReadDate(const QString &value, const QString &format)
{
    if (value.isEmpty())
        return QDate();
    bool whole = false;
    const qint64 day = value.toLongLong(&whole);
    if (whole)
        return day == 0 ? QDate() : QDate::fromJulianDay(day);
    return QDate::fromString(value, format);
}

QString cardValues::HiddenForDisplay(Enums::FieldType type, const QString &value,
                                     const QString &dateFormat)
{
    switch (type) {
    case Enums::FT_Date: {
        bool whole = false;
        const qint64 day = value.toLongLong(&whole);
        if (value.isEmpty() || value == QLatin1String("0") || !whole)
            return value;
        const QDate date = QDate::fromJulianDay(day);
        return date.isValid() ? date.toString(dateFormat) : value;
    }
    case Enums::FT_Time: {
        const QTime time = QTime::fromString(value, QStringLiteral("HHmm"));
        return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : value;
    }
    case Enums::FT_Combination: {
        if (value.isEmpty())
            return value;
        QString joined =
            value.split(QStringLiteral("##"), Qt::SkipEmptyParts).join(QStringLiteral(", "));
        joined.remove(QLatin1Char('#'));
        return joined;
    }
    default:
        return value;
    }
}

QString cardValues::FoldSigns(QString formula)
{
    formula.replace(QStringLiteral("+-"), QStringLiteral("-"));
    formula.replace(QStringLiteral("--"), QStringLiteral("+"));
    return formula;
}

bool cardValues::IsRecordId(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("-1");
}
