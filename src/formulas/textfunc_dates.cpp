#include "formulas/textfunc.h"

#include "core/translator.h"
#include "formulas/textfunc_rules.h"

#include <QDate>
#include <QTime>

using namespace TextFuncRules;

QString TextFunc::cardinalYear(const QString &lang, int year)
{
    // German reads 1100 to 1999 in hundreds: neunzehnhundertneunundneunzig.
    if (lang == QLatin1String("de") && year >= 1100 && year <= 1999) {
        QString text = QLatin1Char(' ') + m_words[lang].units.value(year / 100) +
                       Translator::Tr(QStringLiteral("hundredN"), lang);
        if (year % 100 > 0)
            text += germanGroup(lang, year % 100, NP_None, false).mid(1);
        return text;
    }
    return wholeInWords(lang, year, NP_None, false);
}

QString TextFunc::yearInwords(const QString &lang, int year)
{
    if (year == 2000)
        return QLatin1Char(' ') + Translator::Tr(QStringLiteral("twoThousandthG"), lang);
    if (year < 1)
        return QLatin1Char(' ') + QString::number(year);
    if (yearAsCardinal(lang))
        return cardinalYear(lang, year);
    // 二〇二三: Chinese reads a year digit by digit.
    if (lang == QLatin1String("cn"))
        return QLatin1Char(' ') + chineseDigits(lang, QString::number(year),
                                                Translator::Tr(QStringLiteral("noughtN"), lang));
    QString text;
    if (year / 1000 != 0)
        text = translateNumber(lang, year / 1000, NP_Thousand, false, false);
    return text + translateNumber(lang, year % 1000, NP_None, true, false);
}

QString TextFunc::DateAsText(QString lang, const QString &text, const QString &format, bool W,
                             bool W2)
{
    const Words &w = resolve(lang);
    const QDate date = QDate::fromString(text, format);
    if (!date.isValid())
        return {};
    const int day = date.day();
    const QString month = w.monthsG.value(date.month() - 1);
    if (!W)
        return Translator::Tr(QStringLiteral("%1 %2, %3."), lang)
            .arg(month, QString::number(day), QString::number(date.year()));
    if (lang == QLatin1String("en"))
        return QStringLiteral("%1%2 day of %3, %4")
            .arg(QString::number(day), daySuffix(day), month, QString::number(date.year()));

    const QString year = yearInwords(lang, date.year());
    const QString yearWord = Translator::Tr(QStringLiteral("yearG"), lang);
    const QChar space = QLatin1Char(' ');
    QString result;
    if (lang == QLatin1String("lt")) {
        // The day is a feminine nominative (penktoji diena); the genitive ordinals are the
        // plural genitives the year needs (trečiųjų metų).
        result = capitalized(year.trimmed()) + space + yearWord + space + month + space +
                 w.ordinals.value(day) + space + Translator::Tr(QStringLiteral("day"), lang);
    } else if (isTurkic(lang)) {
        result = capitalized(year.trimmed()) + space + yearWord + space +
                 (W2 ? w.ordinalsG : w.ordinals).value(day) + space + month;
    } else if (lang == QLatin1String("cn")) {
        result = year + yearWord + w.months.value(date.month() - 1) + w.ordinals.value(day);
    } else {
        result = capitalized((W2 ? w.ordinalsG : w.ordinals).value(day)) + space + month;
        if (lang == QLatin1String("ro"))
            result += year;
        else if (yearAsCardinal(lang))
            result += space + yearWord + year;
        else
            result += year + space + yearWord;
    }
    return tidied(lang, result);
}

QString TextFunc::TimeAsText(QString lang, const QString &text, bool W2)
{
    const Words &w = resolve(lang);
    QTime time = QTime::fromString(text, QStringLiteral("HHmm"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return {};
    const int cls = wordClass(lang, NP_None, time.hour());
    const QString word = (W2 ? w.hours : w.hour).value(cls);
    return tidied(lang, QStringLiteral("%1 %2 %3 %4")
                            .arg(time.toString(QStringLiteral("HH")), word,
                                 time.toString(QStringLiteral("mm")),
                                 Translator::Tr(QStringLiteral("min."), lang)));
}

QString TextFunc::MonthName(QString lang, int month)
{
    const Words &w = resolve(lang);
    return month >= 1 && month <= 12 ? w.months.value(month - 1) : QString();
}

QString TextFunc::monthNameG(QString lang, int month)
{
    const Words &w = resolve(lang);
    return month >= 1 && month <= 12 ? w.monthsG.value(month - 1) : QString();
}

QString TextFunc::PeriodStr(const QString &lang, int years, int months, long long days,
                            Enums::PeriodDisplay display)
{
    const Words &w = loaded(lang);
    // An empty code stands for the current language, whose grammar then applies.
    QString rules = lang;
    if (rules.isEmpty() && Translator::instance())
        rules = Translator::instance()->CurrentLanguage();
    const auto part = [&](long long n, const QStringList &table) {
        QString text = QString::number(n) + QLatin1Char(' ');
        if (romanianOf(rules, n))
            text += Translator::Tr(QStringLiteral("ofN"), lang) + QLatin1Char(' ');
        return text + table.value(wordClass(rules, NP_None, n));
    };
    QStringList parts;
    if (display == Enums::PD_Days) {
        parts << part(days, w.days);
    } else if (display == Enums::PD_Years) {
        parts << part(years, w.years);
    } else {
        if (years > 0)
            parts << part(years, w.years);
        if (months > 0)
            parts << part(months, w.monthsP);
        if (days > 0 && display != Enums::PD_YM)
            parts << part(days, w.days);
    }
    QString result = parts.join(QLatin1Char(' '));
    if (rules == QLatin1String("cn"))
        result.remove(QLatin1Char(' '));
    return result;
}

QString TextFunc::daySuffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
        return QStringLiteral("nd");
    case 3:
    case 23:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}
