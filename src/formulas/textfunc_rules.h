#pragma once

#include <QRegularExpression>
#include <QString>

// Which grammar a language code follows where the word tables alone cannot express it.
namespace TextFuncRules {

inline bool isSpanish(const QString &lang)
{
    return lang == QLatin1String("es") || lang == QLatin1String("esl");
}

// The singular follows only the number one itself (21 dollars, 21 Jahre, 21 złotych).
inline bool singularOnlyForOne(const QString &lang)
{
    return lang == QLatin1String("en") || lang == QLatin1String("de") ||
           lang == QLatin1String("fr") || lang == QLatin1String("ro") || isSpanish(lang);
}

// The year comes first in a date in words, and fraction words come before their number.
inline bool isTurkic(const QString &lang)
{
    return lang == QLatin1String("kz") || lang == QLatin1String("uz") ||
           lang == QLatin1String("uzl");
}

// Years are read as cardinal numbers, not as ordinals.
inline bool yearAsCardinal(const QString &lang)
{
    return lang == QLatin1String("de") || lang == QLatin1String("fr") ||
           lang == QLatin1String("ro") || isSpanish(lang);
}

// Romanian puts "de" between a number and its noun from twenty on, except after 01 to 19.
inline bool romanianOf(const QString &lang, long long counted)
{
    const long long lastTwo = counted % 100;
    return lang == QLatin1String("ro") && counted >= 20 && (lastTwo == 0 || lastTwo >= 20);
}

inline QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// Empty words leave runs of spaces behind; Chinese is written without spaces at all.
inline QString tidied(const QString &lang, QString text)
{
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    text.replace(spaces, QStringLiteral(" "));
    if (lang == QLatin1String("cn"))
        text.remove(QLatin1Char(' '));
    return text.trimmed();
}

} // namespace TextFuncRules
