#include "formulas/usefulfunctions.h"

#include "core/str.h"
#include "model/omobject.h"

#include <QDate>
#include <QTime>

namespace {

const QString FallbackDateFormat = QStringLiteral("dd.MM.yyyy");

QString parsingFormat(const QString &displayFormat)
{
    QString parse = displayFormat;
    return parse.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

usefulFunctions::usefulFunctions(QObject *parent, const QLocale &systemLocale)
    : QObject(parent), m_locale(systemLocale)
{
    s_pInstance = this;
    omObject::SetDateFormatProvider([this] { return m_dateFormat; });

    m_dateSeparators = QStringList{QString(),           QStringLiteral("-"), QStringLiteral("/"),
                                   QStringLiteral("."), QStringLiteral(","), QStringLiteral(" ")};
    m_timeSeparators = QStringList{QStringLiteral(":"), QStringLiteral(" ")};
    m_dayFirstPatterns = QStringList{QStringLiteral("dd%1MM%1yy"), QStringLiteral("dd%1MM%1yyyy"),
                                     QStringLiteral("d%1M%1yy"),   QStringLiteral("d%1M%1yyyy"),
                                     QStringLiteral("dd%1MM"),     QStringLiteral("d%1M")};
    m_monthFirstPatterns = QStringList{QStringLiteral("MM%1dd%1yy"), QStringLiteral("MM%1dd%1yyyy"),
                                       QStringLiteral("M%1d%1yy"),   QStringLiteral("M%1d%1yyyy"),
                                       QStringLiteral("MM%1dd"),     QStringLiteral("M%1d")};
    m_yearFirstPatterns = QStringList{QStringLiteral("yy%1MM%1dd"),   QStringLiteral("yy%1M%1d"),
                                      QStringLiteral("yy%1MM"),       QStringLiteral("yy%1M"),
                                      QStringLiteral("yyyy%1MM%1dd"), QStringLiteral("yyyy%1M%1d"),
                                      QStringLiteral("yyyy%1MM"),     QStringLiteral("yyyy%1M")};
    m_timePatterns =
        QStringList{QStringLiteral("HH%1mm"), QStringLiteral("H%1mm"), QStringLiteral("H%1m")};

    deriveDateFormats(m_locale.dateFormat(QLocale::ShortFormat));
}

usefulFunctions::~usefulFunctions()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
        omObject::SetDateFormatProvider(nullptr);
    }
}

void usefulFunctions::deriveDateFormats(const QString &shortFormat)
{
    QString format = shortFormat;
    // Weekday and month names cannot be typed as digits.
    for (const char *name : {"dddd", "ddd", "MMMM", "MMM"})
        format.remove(QLatin1String(name));
    format = format.trimmed();
    if (!format.contains(QLatin1String("yyyy"), Qt::CaseInsensitive))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));

    QString dayRun;
    QString monthRun;
    for (const QChar c : qAsConst(format)) {
        if (c.toLower() == QLatin1Char('d'))
            dayRun += c;
        if (c.toUpper() == QLatin1Char('M'))
            monthRun += c;
    }
    if (dayRun.isEmpty() || monthRun.isEmpty()) {
        format = FallbackDateFormat;
    } else {
        if (dayRun.size() != 2)
            format.replace(dayRun, QLatin1String("dd"));
        if (monthRun.size() != 2)
            format.replace(monthRun, QLatin1String("MM"));
    }
    m_dateFormat = format;
    m_dateFormatParse = parsingFormat(format);

    QString rest = format;
    rest.remove(QLatin1Char('d'), Qt::CaseInsensitive);
    rest.remove(QLatin1Char('m'), Qt::CaseInsensitive);
    rest.remove(QLatin1Char('y'), Qt::CaseInsensitive);
    m_dateSeparator = QStringLiteral(".");
    if (!rest.isEmpty() && m_dateSeparators.contains(rest.left(1)))
        m_dateSeparator = rest.left(1);

    m_dayMonthFormat = format;
    m_dayMonthFormat.remove(QLatin1Char('y'));
    if (m_dayMonthFormat.startsWith(m_dateSeparator))
        m_dayMonthFormat.remove(0, 1);
    else if (m_dayMonthFormat.endsWith(m_dateSeparator))
        m_dayMonthFormat.chop(1);
}

void usefulFunctions::SetDateFormat(const QString &format)
{
    m_dateFormat = format;
    // The calculator reads dates with the parsing format; it must follow the display format.
    m_dateFormatParse = parsingFormat(format);
}

QString usefulFunctions::GetDateFormatForIni() const
{
    QString text = m_dateFormat;
    return text.replace(m_dateSeparator, QLatin1String(" "));
}

void usefulFunctions::SetDateFormatFromIni(const QString &text)
{
    // An empty stored value would leave every date unreadable; keep the current format.
    if (text.trimmed().isEmpty())
        return;
    QString format = text;
    SetDateFormat(format.replace(QLatin1String(" "), m_dateSeparator));
}

QString usefulFunctions::GetDateHint(const QString &text) const
{
    if (text.isEmpty())
        return QString();

    const int d = m_dateFormat.indexOf(QLatin1Char('d'));
    const int m = m_dateFormat.indexOf(QLatin1Char('M'));
    const int y = m_dateFormat.indexOf(QLatin1Char('y'));
    const QStringList *patterns = &m_dayFirstPatterns;
    if (y < m)
        patterns = &m_yearFirstPatterns;
    else if (d > m)
        patterns = &m_monthFirstPatterns;

    const int currentYear = QDate::currentDate().year();
    for (const QString &pattern : *patterns) {
        for (const QString &separator : m_dateSeparators) {
            const QString format = pattern.arg(separator);
            const int years = format.count(QLatin1Char('y'));
            QDate date;
            if (years == 0) {
                // Read within the current year itself, so that 29 February of a leap year
                // is a date.
                date = QDate::fromString(text + QLatin1Char(' ') + QString::number(currentYear),
                                         format + QLatin1String(" yyyy"));
            } else {
                date = QDate::fromString(text, format);
                if (date.isValid() && years == 2 && date.year() % 100 < 50)
                    date = date.addYears(100);
            }
            if (date.isValid())
                return date.toString(m_dateFormat);
        }
    }
    return QStringLiteral("?");
}

QString usefulFunctions::GetTimeHint(const QString &text, bool inner) const
{
    for (const QString &pattern : m_timePatterns) {
        for (const QString &separator : m_timeSeparators) {
            const QTime time = QTime::fromString(text, pattern.arg(separator));
            if (time.isValid())
                return time.toString(inner ? Str::TimeFormatInner() : Str::TimeFormatHM());
        }
    }
    return QStringLiteral("?");
}
