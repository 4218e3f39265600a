#include "formulas/textfunc.h"

#include "core/translator.h"
#include "formulas/textfunc_rules.h"

#include <QLocale>
#include <limits>

using namespace TextFuncRules;

namespace {

constexpr long long billion = 1000000000LL;
constexpr long long million = 1000000LL;

// The parts of a number text, split at the local decimal point or else at ".".
QStringList numberParts(const QString &number)
{
    const QChar point = QLocale().decimalPoint();
    return number.split(number.contains(point) ? point : QLatin1Char('.'), Qt::SkipEmptyParts);
}
} // namespace

const QStringList &TextFunc::unitTable(const Words &words, NumPrefix prefix) const
{
    switch (prefix) {
    case NP_Billion:
        return words.billion;
    case NP_Million:
        return words.million;
    case NP_Thousand:
        return words.thousand;
    case NP_Senior:
        return words.senior;
    case NP_Junior:
        return words.junior;
    case NP_Euro:
        return words.euro;
    case NP_Cent:
        return words.cent;
    case NP_Int:
        return words.intWord;
    case NP_Ten:
        return words.ten;
    case NP_Hundred:
        return words.hundred;
    case NP_None:
        break;
    }
    static const QStringList none;
    return none;
}

int TextFunc::wordClass(const QString &lang, NumPrefix prefix, long long counted) const
{
    if (singularOnlyForOne(lang))
        return counted == 0 ? 0 : counted == 1 ? 1 : 5;
    const long long lastTwo = counted % 100;
    int cls = get0_5Index(counted, lang);
    // Teens take the form of class 0: the euro word everywhere, every word in Lithuanian.
    if ((prefix == NP_Euro || lang == QLatin1String("lt")) && lastTwo >= 10 && lastTwo <= 19)
        cls = 0;
    if (lang == QLatin1String("pl") && cls == 1 && counted != 1)
        cls = 5;
    return cls;
}

QString TextFunc::unitWord(const QString &lang, NumPrefix prefix, long long counted)
{
    if (prefix == NP_None)
        return {};
    const QString word = unitTable(m_words[lang], prefix).value(wordClass(lang, prefix, counted));
    if (romanianOf(lang, counted))
        return QLatin1Char(' ') + Translator::Tr(QStringLiteral("ofN"), lang) + QLatin1Char(' ') +
               word;
    // "un million d'euros", "dos millones de pesos": whole millions take "of" before money.
    const bool french = lang == QLatin1String("fr");
    if ((french || isSpanish(lang)) && (prefix == NP_Senior || prefix == NP_Euro) &&
        counted >= million && counted % million == 0) {
        QString of = Translator::Tr(QStringLiteral("ofN"), lang);
        static const QString vowels = QStringLiteral("aeiouyéAEIOUYÉ");
        if (french && of.endsWith(QLatin1Char('e')) && !word.isEmpty() &&
            vowels.contains(word.at(0))) {
            of.chop(1);
            return QLatin1Char(' ') + of + QLatin1Char('\'') + word;
        }
        return QLatin1Char(' ') + of + QLatin1Char(' ') + word;
    }
    return QLatin1Char(' ') + word;
}

QString TextFunc::groupText(const QString &lang, int group, NumPrefix prefix, bool feminine,
                            long long counted)
{
    if (lang == QLatin1String("de"))
        return germanGroup(lang, group, prefix, feminine);
    if (lang == QLatin1String("fr"))
        return frenchGroup(lang, group, prefix, feminine);
    if (isSpanish(lang))
        return spanishGroup(lang, group, prefix, counted);
    if (lang == QLatin1String("ro"))
        return romanianGroup(lang, group, prefix, feminine, counted);
    if (lang == QLatin1String("cn"))
        return QLatin1Char(' ') + chineseSection(m_words[lang], group, true);
    return generalGroup(lang, group, prefix, feminine);
}

QString TextFunc::group(const QString &lang, int group, NumPrefix prefix, bool feminine,
                        long long counted)
{
    if (group == 0) {
        QString text;
        if (prefix == NP_Junior || prefix == NP_Int || prefix == NP_Ten || prefix == NP_Hundred)
            text = QLatin1Char(' ') + m_words[lang].zero;
        return text + unitWord(lang, prefix, counted);
    }
    QString unit = unitWord(lang, prefix, counted);
    // German writes thousands as one word with the number: "zweitausend".
    if (lang == QLatin1String("de") && prefix == NP_Thousand)
        unit = unit.trimmed();
    return groupText(lang, group, prefix, feminine, counted) + unit;
}

QString TextFunc::generalGroup(const QString &lang, int group, NumPrefix prefix, bool feminine)
{
    const Words &w = m_words[lang];
    const bool lithuanian = lang == QLatin1String("lt");
    const bool polish = lang == QLatin1String("pl");
    // Tūkstantis, tysiąc, centas and grosz are masculine; гривня is feminine.
    const bool female =
        feminine || ((prefix == NP_Thousand || prefix == NP_Junior) && !lithuanian && !polish) ||
        (prefix == NP_Senior && lang == QLatin1String("ua"));
    const int h = group / 100, m = group % 100, t = m / 10, d = m % 10;
    const auto unit = [&](int x, bool compound) -> QString {
        if (x == 0)
            return {};
        if (!female || (polish && x == 1 && compound))
            return w.units.value(x);
        QString word = w.unitsW.value(x);
        // The feminine of keturi to devyni ends in -ios.
        if (lithuanian && x >= 4 && x <= 9 && word.endsWith(QLatin1Char('i'))) {
            word.chop(1);
            word += QLatin1String("ios");
        }
        return word;
    };
    const QString space = QStringLiteral(" ");
    if (m <= 19)
        return space + w.hundreds.value(h) + space + unit(m, h > 0);
    return space + w.hundreds.value(h) + space + w.tens.value(t) + space + unit(d, true);
}

QString TextFunc::genitiveGroup(const QString &lang, int group)
{
    const Words &w = m_words[lang];
    const int h = group / 100, m = group % 100, t = m / 10, d = m % 10;
    const QString space = QStringLiteral(" ");
    if (m <= 19) {
        // After whole hundreds the hundreds word itself is the ordinal (сотого); before an
        // ordinal it stays a cardinal (сто пятого).
        const QString hundreds = m > 0 ? w.hundreds.value(h) : w.hundredsG.value(h);
        return space + hundreds + space + w.ordinalsG.value(m);
    }
    if (d == 0)
        return space + w.hundreds.value(h) + space + w.tensG.value(t) + space;
    // Polish makes both tens and units ordinal: dwudziestego trzeciego.
    const QString tens = lang == QLatin1String("pl") ? w.tensG.value(t) : w.tens.value(t);
    return space + w.hundreds.value(h) + space + tens + space + w.ordinalsG.value(d);
}

QString TextFunc::wholeInWords(const QString &lang, long long whole, NumPrefix last, bool feminine)
{
    QString text;
    long long rest = whole;
    // Spanish counts thousands of millions (mil millones); there is no word of its own.
    if (!isSpanish(lang)) {
        const long long billions = whole / billion;
        if (billions >= 1000)
            text += wholeInWords(lang, billions, NP_Billion, false);
        else if (billions > 0)
            text += group(lang, int(billions), NP_Billion, false, billions);
        rest = whole % billion;
    }
    const long long millions = rest / million;
    if (millions >= 1000)
        text += wholeInWords(lang, millions, NP_Million, false);
    else if (millions > 0)
        text += group(lang, int(millions), NP_Million, false, millions);
    const int thousands = int(rest % million / 1000);
    if (thousands > 0)
        text += group(lang, thousands, NP_Thousand, false, thousands);
    const int lastGroup = int(whole % 1000);
    QString lastText = group(lang, lastGroup, last, feminine, whole);
    if (lang == QLatin1String("de") && thousands > 0 && lastGroup > 0)
        lastText.remove(0, 1);
    return text + lastText;
}

QString TextFunc::translateNumber(QString lang, int group, NumPrefix prefix, bool genitive,
                                  bool feminine)
{
    resolve(lang);
    if (group < 0 || group > 999)
        return {};
    if (genitive && group > 0)
        return genitiveGroup(lang, group);
    return this->group(lang, group, prefix, feminine, group);
}

QString TextFunc::translateZero(QString lang, NumPrefix prefix)
{
    const Words &w = resolve(lang);
    QString text = QLatin1Char(' ') + w.zero;
    if (prefix == NP_Senior || prefix == NP_Junior || prefix == NP_Euro || prefix == NP_Cent)
        text += QLatin1Char(' ') + unitTable(w, prefix).value(0);
    return text;
}

QString TextFunc::NumAsText(TextFunction kind, QString lang, const QString &number, bool capital)
{
    const Words &w = resolve(lang);
    const QStringList parts = numberParts(number);
    if (parts.isEmpty())
        return {};
    bool ok = false;
    long long whole = parts.first().toLongLong(&ok);
    if (!ok || whole == std::numeric_limits<long long>::min())
        whole = 0;
    QString result;
    if (whole < 0) {
        result = Translator::Tr(QStringLiteral("minus"), lang);
        whole = -whole;
    }
    QString raw;
    QString kop = QStringLiteral("00");
    if (parts.size() == 2) {
        raw = parts.at(1);
        kop = raw.size() > 2 ? raw.left(2) : raw.size() == 1 ? raw + QLatin1Char('0') : raw;
    }
    const long long rawValue = raw.toLongLong();
    const int kopValue = kop.toInt();
    const QLocale locale;

    switch (kind) {
    case Money:
        result = Translator::Tr(QStringLiteral("%1 sen. %2 jun."), lang)
                     .arg(locale.toString(parts.first().toDouble(), 'f', 0), kop);
        break;
    case Euro:
        result = Translator::Tr(QStringLiteral("%1 euro"), lang).arg(number);
        break;
    case Group: {
        double value = QLocale::c().toDouble(number, &ok);
        if (!ok)
            value = locale.toDouble(number);
        result = locale.toString(value, 'f', raw.size());
        break;
    }
    case currency:
        result = w.senior.value(wordClass(lang, NP_Senior, whole));
        break;
    case coin:
        result = w.junior.value(wordClass(lang, NP_Junior, rawValue));
        break;
    case NumW:
    case NumW2:
    case NumW3:
    case MoneyW:
    case MoneyW2:
    case EuroW:
    case EuroW2:
        if (lang == QLatin1String("cn")) {
            result += chineseNumAsText(kind, lang, whole, raw, kop);
            break;
        }
        switch (kind) {
        case NumW:
        case NumW2:
            result += wholeInWords(lang, whole, NP_None, kind == NumW2);
            break;
        case NumW3:
            result += wholeInWords(lang, whole, NP_Int, true);
            if (raw.size() == 1 || raw.size() == 2) {
                const NumPrefix fraction = raw.size() == 1 ? NP_Ten : NP_Hundred;
                if (isTurkic(lang)) {
                    // Turkic languages name the fraction first: оннан бес, o'ndan besh.
                    result += unitWord(lang, fraction, rawValue);
                    result += rawValue == 0
                                  ? QLatin1Char(' ') + w.zero
                                  : groupText(lang, int(rawValue), fraction, true, rawValue);
                } else {
                    result += group(lang, int(rawValue), fraction, true, rawValue);
                }
            }
            break;
        case MoneyW:
        case MoneyW2:
        case EuroW:
        case EuroW2: {
            const bool euro = kind == EuroW || kind == EuroW2;
            const NumPrefix main = euro ? NP_Euro : NP_Senior;
            const NumPrefix sub = euro ? NP_Cent : NP_Junior;
            result +=
                whole == 0 ? translateZero(lang, main) : wholeInWords(lang, whole, main, false);
            if (kind == MoneyW) {
                result +=
                    QLatin1Char(' ') + Translator::Tr(QStringLiteral("%1 jun."), lang).arg(kop);
            } else if (kind == EuroW) {
                result += QLatin1Char(' ') + kop + QLatin1Char(' ') +
                          w.cent.value(wordClass(lang, NP_Cent, kopValue));
            } else if (kop != QLatin1String("00")) {
                result += group(lang, kopValue, sub, false, kopValue);
            } else {
                result += QLatin1Char(' ') + w.zero + QLatin1Char(' ') + unitTable(w, sub).value(0);
            }
            break;
        }
        default:
            break;
        }
        break;
    case Fill:
        break;
    }
    result = tidied(lang, result);
    return capital ? capitalized(result) : result;
}

QString TextFunc::FillNumber(const QString &number, int width)
{
    if (number.size() >= width)
        return number;
    const QStringList parts = numberParts(number);
    if (parts.isEmpty())
        return {};
    return QStringLiteral("%1").arg(parts.first().toLongLong(), width, 10, QLatin1Char('0'));
}
