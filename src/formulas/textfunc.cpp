#include "formulas/textfunc.h"

#include "core/translator.h"

namespace {

// The six forms of an agreement table, indexed by the agreement class.
QStringList agreementWords(const QString &stem, const QString &lang)
{
    const QString form234 = Translator::Tr(stem + QLatin1String("234"), lang);
    return {Translator::Tr(stem + QLatin1Char('0'), lang),
            Translator::Tr(stem + QLatin1Char('1'), lang),
            form234,
            form234,
            form234,
            Translator::Tr(stem + QLatin1Char('5'), lang)};
}

} // namespace

TextFunc::TextFunc()
{
    const Translator *translator = Translator::instance();
    loadHashesForLanguage(translator ? translator->CurrentLanguage() : QString());
}

TextFunc::~TextFunc() = default;

void TextFunc::loadHashesForLanguage(const QString &lang)
{
    m_years[lang] += agreementWords(QStringLiteral("years"), lang);
    m_months[lang] += agreementWords(QStringLiteral("months"), lang);
    m_days[lang] += agreementWords(QStringLiteral("days"), lang);
}

int TextFunc::get0_5Index(long long n, const QString &) const
{
    const long long lastTwo = n % 100;
    if (lastTwo <= 19)
        return lastTwo >= 5 ? 5 : int(lastTwo);
    const long long last = lastTwo % 10;
    return last >= 5 ? 5 : int(last);
}

QString TextFunc::PeriodStr(const QString &lang, int years, int months, long long days,
                            Enums::PeriodDisplay display)
{
    if (!m_years.contains(lang))
        loadHashesForLanguage(lang);
    const QString yearsPart =
        QStringLiteral("%1 ").arg(years) + m_years.value(lang).value(get0_5Index(years, lang));
    const QString monthsPart =
        QStringLiteral("%1 ").arg(months) + m_months.value(lang).value(qMin(months, 5));
    const QString daysPart =
        QStringLiteral("%1 ").arg(days) + m_days.value(lang).value(get0_5Index(days, lang));

    if (display == Enums::PD_Days)
        return daysPart;
    if (display == Enums::PD_Years)
        return yearsPart;
    QStringList parts;
    if (years > 0)
        parts << yearsPart;
    if (months > 0)
        parts << monthsPart;
    if (days > 0 && display != Enums::PD_YM)
        parts << daysPart;
    return parts.join(QLatin1Char(' '));
}
