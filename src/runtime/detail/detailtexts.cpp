#include "runtime/detail/detailtexts.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

QString detailTexts::DateText(const QString &stored, const QString &format)
{
    bool ok = false;
    const qint64 day = stored.toLongLong(&ok);
    if (!ok || day == 0)
        return QString();
    const QDate date = QDate::fromJulianDay(day);
    return date.isValid() ? date.toString(format) : QString();
}

QString detailTexts::TimeText(const QString &stored)
{
    const QTime time = QTime::fromString(stored, QStringLiteral("HHmm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

QString detailTexts::CombiText(const QString &stored)
{
    QString text = stored;
    text.replace(QStringLiteral("##"), QStringLiteral(", "));
    text.remove(QLatin1Char('#'));
    return text;
}

QString detailTexts::ProcessHyperlinks(const QString &text)
{
    if (text.contains(QLatin1String("<a href")))
        return text;
    static const QRegularExpression start(QStringLiteral("(http://|www\\.|https://)"));
    static const QRegularExpression end(QStringLiteral("[ ()\\n\\r\\s\\t]+"));
    QString result = text + QLatin1Char(' ');
    bool found = false;
    int pos = 0;
    for (;;) {
        const QRegularExpressionMatch match = start.match(result, pos);
        if (!match.hasMatch())
            break;
        const int from = match.capturedStart();
        const QRegularExpressionMatch stop = end.match(result, from);
        const int to = stop.hasMatch() ? stop.capturedStart() : result.size();
        const QString link = result.mid(from, to - from);
        const QString target =
            link.startsWith(QLatin1String("http")) ? link : QStringLiteral("http://") + link;
        const QString anchor = QStringLiteral("<a href=\"%1\">%2</a>").arg(target, link);
        result.replace(from, to - from, anchor);
        pos = from + anchor.size();
        found = true;
    }
    result.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return found ? result : QStringLiteral("<span>%1</span>").arg(result);
}
