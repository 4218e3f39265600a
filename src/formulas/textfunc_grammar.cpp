// Groups of three digits in the languages whose numbers do not read as hundreds, tens and
// units side by side: German, French, Spanish, Romanian and Chinese.

#include "formulas/textfunc.h"

#include "core/translator.h"
#include "formulas/textfunc_rules.h"

#include <QHash>

namespace {

QString word(const char *key, const QString &lang)
{
    return Translator::Tr(QLatin1String(key), lang);
}

QString withoutPluralS(QString word)
{
    if (word.endsWith(QLatin1Char('s')))
        word.chop(1);
    return word;
}

} // namespace

QString TextFunc::germanGroup(const QString &lang, int group, NumPrefix prefix, bool feminine)
{
    const Words &w = m_words[lang];
    const int h = group / 100, m = group % 100, t = m / 10, d = m % 10;
    QString text = w.hundreds.value(h);
    if (m == 1) {
        // eins at the end of a number, eine Million, ein Euro, eintausend.
        if (prefix == NP_None)
            text += feminine ? w.unitsW.value(1) : w.units.value(1);
        else if (prefix == NP_Billion || prefix == NP_Million)
            text += w.unitsW.value(1);
        else
            text += word("oneN", lang);
    } else if (m < 20) {
        text += w.units.value(m);
    } else {
        if (d > 0)
            text += (d == 1 ? word("oneN", lang) : w.units.value(d)) + word("and", lang);
        text += w.tens.value(t);
    }
    return QLatin1Char(' ') + text;
}

QString TextFunc::frenchGroup(const QString &lang, int group, NumPrefix prefix, bool feminine)
{
    const Words &w = m_words[lang];
    const int h = group / 100, m = group % 100, t = m / 10, d = m % 10;
    // Mille alone: "mille", not "un mille".
    if (prefix == NP_Thousand && group == 1)
        return {};
    const bool female = prefix == NP_None ? feminine : prefix == NP_Int;
    const QString one = female ? w.unitsW.value(1) : w.units.value(1);
    const QString et = QLatin1Char(' ') + word("and", lang) + QLatin1Char(' ');
    const QChar hyphen = QLatin1Char('-');
    // Cents and quatre-vingts lose their s before another number and before mille.
    const bool followed = prefix == NP_Thousand;
    QStringList parts;
    if (h > 0) {
        const QString hundreds = w.hundreds.value(h);
        parts << (h > 1 && (m > 0 || followed) ? withoutPluralS(hundreds) : hundreds);
    }
    if (m == 1) {
        parts << one;
    } else if (m > 1 && m < 20) {
        parts << w.units.value(m);
    } else if (m >= 20) {
        if (t == 7 || t == 9) {
            // Soixante-dix and quatre-vingt-dix count on with the teens.
            const QString base = t == 7 ? w.tens.value(6) : withoutPluralS(w.tens.value(8));
            if (d == 0)
                parts << w.tens.value(t);
            else if (t == 7 && d == 1)
                parts << base + et + w.units.value(11);
            else
                parts << base + hyphen + w.units.value(10 + d);
        } else if (t == 8) {
            const QString eighty = w.tens.value(8);
            if (d == 0)
                parts << (followed ? withoutPluralS(eighty) : eighty);
            else
                parts << withoutPluralS(eighty) + hyphen + (d == 1 ? one : w.units.value(d));
        } else if (d == 0) {
            parts << w.tens.value(t);
        } else if (d == 1) {
            parts << w.tens.value(t) + et + one;
        } else {
            parts << w.tens.value(t) + hyphen + w.units.value(d);
        }
    }
    return QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

QString TextFunc::spanishGroup(const QString &lang, int group, NumPrefix prefix, long long counted)
{
    const Words &w = m_words[lang];
    const int h = group / 100, m = group % 100, t = m / 10, d = m % 10;
    // Mil alone: "mil", not "un mil".
    if (prefix == NP_Thousand && counted == 1)
        return {};
    if (group == 100)
        return QStringLiteral(" cien");
    // Uno ends a number; before a noun it is un, or una before décima and centésima.
    const bool female = prefix == NP_Ten || prefix == NP_Hundred;
    const QString one = prefix == NP_None ? w.units.value(1)
                        : female          ? w.unitsW.value(1)
                                          : word("oneN", lang);
    const auto unit = [&](int x) { return x == 1 ? one : w.units.value(x); };
    QStringList parts;
    if (h > 0)
        parts << w.hundreds.value(h);
    if (m > 0 && m < 20) {
        parts << unit(m);
    } else if (t == 2) {
        if (d == 0) {
            parts << w.tens.value(2);
        } else {
            // The twenties are one word, stressed on the last syllable: veintidós.
            static const QHash<QString, QString> stressed = {
                {"un", "ún"}, {"dos", "dós"}, {"tres", "trés"}, {"seis", "séis"}};
            const QString units = unit(d);
            parts << QStringLiteral("veinti") + stressed.value(units, units);
        }
    } else if (m >= 30) {
        QString tens = w.tens.value(t);
        if (d > 0)
            tens += QLatin1Char(' ') + word("and", lang) + QLatin1Char(' ') + unit(d);
        parts << tens;
    }
    return QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

QString TextFunc::romanianGroup(const QString &lang, int group, NumPrefix prefix, bool feminine,
                                long long counted)
{
    const Words &w = m_words[lang];
    const int h = group / 100, m = group % 100, t = m / 10, d = m % 10;
    // Mie, zecime and sutime are feminine; milion and miliard are neuter (un milion, două
    // milioane); leu, ban, cent and întreg are masculine.
    enum Gender { Masculine, Feminine, Neuter };
    Gender gender = Masculine;
    if (prefix == NP_None)
        gender = feminine ? Feminine : Masculine;
    else if (prefix == NP_Billion || prefix == NP_Million)
        gender = Neuter;
    else if (prefix == NP_Thousand || prefix == NP_Ten || prefix == NP_Hundred)
        gender = Feminine;
    // One thing is counted with the article: un leu, o mie.
    if (group == 1 && counted == 1 && prefix != NP_None)
        return QLatin1Char(' ') + word(gender == Feminine ? "oneWN" : "oneN", lang);
    const auto unit = [&](int x) -> QString {
        if (x == 1)
            return gender == Feminine ? w.unitsW.value(1) : w.units.value(1);
        if (x == 2)
            return gender == Masculine ? w.units.value(2) : w.unitsW.value(2);
        if (x == 12 && gender != Masculine)
            return word("twelveW", lang);
        return w.units.value(x);
    };
    QStringList parts;
    if (h > 0)
        parts << w.hundreds.value(h);
    if (m > 0 && m < 20) {
        parts << unit(m);
    } else if (m >= 20) {
        parts << w.tens.value(t);
        if (d > 0)
            parts << word("and", lang) << unit(d);
    }
    return QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

QString TextFunc::chineseSection(const Words &words, int section, bool leading) const
{
    // Digits of a section below 10 000, thousands first; a run of zeros between digits
    // reads as one 零, trailing zeros are not read.
    const int digits[4] = {section / 1000, section / 100 % 10, section / 10 % 10, section % 10};
    QString text;
    bool started = false;
    bool gap = false;
    for (int position = 0; position < 4; ++position) {
        const int digit = digits[position];
        if (digit == 0) {
            gap = started;
            continue;
        }
        if (gap)
            text += words.zero;
        gap = false;
        switch (position) {
        case 0:
            text += words.units.value(digit) + words.thousand.value(0);
            break;
        case 1:
            text += words.hundreds.value(digit);
            break;
        case 2:
            // 十五 at the start of a number, 一百一十五 inside it.
            if (digit == 1)
                text += (leading && !started ? QString() : words.units.value(1)) +
                        words.units.value(10);
            else
                text += words.tens.value(digit);
            break;
        default:
            text += words.units.value(digit);
            break;
        }
        started = true;
    }
    return text;
}

QString TextFunc::chineseWhole(const QString &lang, long long whole)
{
    const Words &w = m_words[lang];
    const QString wan = word("tenThousandN", lang);
    const QString yi = word("hundredMillionN", lang);
    const QString sectionWords[] = {QString(), wan, yi, wan + yi, yi + yi};
    QList<int> sections;
    for (long long rest = whole; rest > 0; rest /= 10000)
        sections << int(rest % 10000);
    QString text;
    bool gap = false;
    for (int i = sections.size() - 1; i >= 0; --i) {
        const int section = sections.at(i);
        const bool leading = text.isEmpty();
        if (section == 0) {
            gap = !leading;
            continue;
        }
        if (!leading && (gap || section < 1000))
            text += w.zero;
        text += chineseSection(w, section, leading) + sectionWords[i];
        gap = false;
    }
    return text;
}

QString TextFunc::chineseDigits(const QString &lang, const QString &digits, const QString &nought)
{
    const Words &w = m_words[lang];
    QString text;
    for (const QChar c : digits) {
        const int digit = c.digitValue();
        text += digit == 0 ? nought : w.units.value(digit);
    }
    return text;
}

QString TextFunc::chineseNumAsText(TextFunction kind, const QString &lang, long long whole,
                                   const QString &raw, const QString &kop)
{
    const Words &w = m_words[lang];
    const QString words = whole == 0 ? w.zero : chineseWhole(lang, whole);
    const int kopValue = kop.toInt();
    switch (kind) {
    case NumW:
    case NumW2:
        return chineseWhole(lang, whole);
    case NumW3:
        // 十二点五: decimals are read digit by digit after 点.
        if (raw.size() != 1 && raw.size() != 2)
            return words;
        return words + w.intWord.value(0) + chineseDigits(lang, raw, w.zero);
    default:
        break;
    }
    QString text = words;
    if (kind == MoneyW || kind == MoneyW2) {
        text += w.senior.value(0);
        if (kind == MoneyW)
            return text + Translator::Tr(QStringLiteral("%1 jun."), lang).arg(kop);
        // 元, then 角 (tenths) and 分 (hundredths): 五角, 零五分.
        const int jiao = kopValue / 10, fen = kopValue % 10;
        if (jiao > 0)
            text += w.units.value(jiao) + word("dimeN", lang);
        if (fen > 0)
            text += (jiao == 0 ? w.zero : QString()) + w.units.value(fen) + w.junior.value(0);
        return text;
    }
    text += w.euro.value(0);
    if (kind == EuroW)
        return text + kop + w.cent.value(0);
    if (kopValue > 0)
        text += chineseWhole(lang, kopValue) + w.cent.value(0);
    return text;
}
