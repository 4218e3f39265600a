#include "formulas/textfunc.h"

#include "core/translator.h"

namespace {

QStringList languageList()
{
    const Translator *translator = Translator::instance();
    return translator ? translator->Languages() : QStringList();
}

// The six forms of an agreement table, indexed by the agreement class; classes 2, 3 and 4
// share the "234" form.
QStringList agreementWords(const QString &stem, const QString &lang)
{
    QStringList words;
    for (const char *suffix : {"0", "1", "234", "234", "234", "5"})
        words << Translator::Tr(stem + QLatin1String(suffix), lang);
    return words;
}

// An empty word first, then the translation of each key.
QStringList wordList(const QStringList &keys, const QString &lang, int empties = 1)
{
    QStringList words;
    for (int i = 0; i < empties; ++i)
        words << QString();
    for (const QString &key : keys)
        words << Translator::Tr(key, lang);
    return words;
}

const QStringList &teenKeys()
{
    // translator keys
    static const QStringList keys = {"three",    "four",     "five",    "six",     "seven",
                                     "eight",    "nine",     "ten",     "eleven",  "twelve",
                                     "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                                     "eighteen", "nineteen"};
    return keys;
}

const QStringList &ordinalKeys()
{
    // translator keys
    static const QStringList keys = {
        "first",        "second",         "third",         "fourth",        "fifth",
        "sixth",        "seventh",        "eighth",        "ninth",         "tenth",
        "eleventh",     "twelfth",        "thirteenth",    "fourteenth",    "fifteenth",
        "sixteenth",    "seventeenth",    "eighteenth",    "nineteenth",    "twentieth",
        "twenty-first", "twenty-second",  "twenty-third",  "twenty-fourth", "twenty-fifth",
        "twenty-sixth", "twenty-seventh", "twenty-eighth", "twenty-ninth",  "thirtieth",
        "thirty-first"};
    return keys;
}

const QStringList &monthKeys()
{
    // translator keys
    static const QStringList keys = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
    return keys;
}

QStringList withSuffix(const QStringList &keys, const QString &suffix)
{
    QStringList result;
    for (const QString &key : keys)
        result << key + suffix;
    return result;
}

// Whether token is plain (such as "DateW(") or its form with an upper-case language code
// (such as "DateW_RU("), which then gives the code.
bool isFunction(const QString &token, const QString &plain, QString *language)
{
    if (token == plain)
        return true;
    const QString stem = plain.left(plain.size() - 1) + QLatin1Char('_');
    if (!token.startsWith(stem) || !token.endsWith(QLatin1Char('(')))
        return false;
    for (const QString &code : languageList()) {
        if (token.size() == stem.size() + code.size() + 1 &&
            token.midRef(stem.size(), code.size()) == code.toUpper()) {
            if (language)
                *language = code;
            return true;
        }
    }
    return false;
}

} // namespace

Func::Func(TextFunc::TextFunction kind, bool capital, const QString &language)
    : kind(kind), capital(capital), language(language.toLower())
{}

TextFunc::TextFunc()
{
    const Translator *translator = Translator::instance();
    loadHashesForLanguage(translator ? translator->CurrentLanguage() : QString());
}

TextFunc::~TextFunc() = default;

void TextFunc::loadHashesForLanguage(const QString &lang)
{
    Words &w = m_words[lang];
    w.billion += agreementWords(QStringLiteral("billion"), lang);
    w.million += agreementWords(QStringLiteral("million"), lang);
    w.thousand += agreementWords(QStringLiteral("thousand"), lang);
    w.senior += agreementWords(QStringLiteral("senior"), lang);
    w.junior += agreementWords(QStringLiteral("junior"), lang);
    w.euro += agreementWords(QStringLiteral("euro"), lang);
    w.cent += agreementWords(QStringLiteral("cent"), lang);
    w.intWord += agreementWords(QStringLiteral("int"), lang);
    w.ten += agreementWords(QStringLiteral("ten"), lang);
    w.hundred += agreementWords(QStringLiteral("hundred"), lang);
    w.hundreds +=
        wordList({"one hundred", "two hundred", "three hundred", "four hundred", "five hundred",
                  "six hundred", "seven hundred", "eight hundred", "nine hundred"},
                 lang);
    w.tens += wordList(
        {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"}, lang, 2);
    // translator keys
    w.unitsW += wordList(QStringList{"oneW", "twoW"} + teenKeys(), lang);
    // translator keys
    w.units += wordList(QStringList{"one", "two"} + teenKeys(), lang);
    w.hundredsG +=
        wordList({"oneHundredG", "twoHundredG", "threeHundredG", "fourHundredG", "fiveHundredG",
                  "sixHundredG", "sevenHundredG", "eightHundredG", "nineHundredG"},
                 lang);
    w.tensG += wordList({"tenthG", "twentiethG", "thirtiethG", "fortiethG", "fiftiethG",
                         "sixtiethG", "seventiethG", "eightiethG", "ninetiethG"},
                        lang);
    w.ordinalsG += wordList(withSuffix(ordinalKeys(), QStringLiteral("G")), lang);
    w.ordinals += wordList(ordinalKeys(), lang);
    w.months += wordList(monthKeys(), lang, 0);
    w.monthsG += wordList(withSuffix(monthKeys(), QStringLiteral("G")), lang, 0);
    w.zero = Translator::Tr(QStringLiteral("zero"), lang);
    w.years += agreementWords(QStringLiteral("years"), lang);
    w.monthsP += agreementWords(QStringLiteral("months"), lang);
    w.days += agreementWords(QStringLiteral("days"), lang);
    w.hour += agreementWords(QStringLiteral("hour"), lang);
    w.hours += agreementWords(QStringLiteral("hours"), lang);
}

const TextFunc::Words &TextFunc::resolve(QString &lang)
{
    if (lang.isEmpty()) {
        const Translator *translator = Translator::instance();
        lang = translator ? translator->CurrentLanguage() : QString();
    }
    return loaded(lang);
}

const TextFunc::Words &TextFunc::loaded(const QString &lang)
{
    if (!m_words.contains(lang))
        loadHashesForLanguage(lang);
    return m_words[lang];
}

int TextFunc::get0_5Index(long long n, const QString &) const
{
    const long long lastTwo = n % 100;
    if (lastTwo <= 19)
        return lastTwo >= 5 ? 5 : int(lastTwo);
    const long long last = lastTwo % 10;
    return last >= 5 ? 5 : int(last);
}

QString TextFunc::Image()
{
    return QStringLiteral("Image(");
}

QHash<QString, Func> TextFunc::GetNumFunctions()
{
    if (!m_functions.isEmpty())
        return m_functions;
    struct Row
    {
        const char *name;
        TextFunction kind;
        bool capital;
    };
    static const Row rows[] = {
        {"NumW(", NumW, true},      {"numW(", NumW, false},      {"NumW2(", NumW2, true},
        {"numW2(", NumW2, false},   {"NumW3(", NumW3, true},     {"numW3(", NumW3, false},
        {"Group(", Group, false},   {"Money(", Money, true},     {"MoneyW(", MoneyW, true},
        {"moneyW(", MoneyW, false}, {"MoneyW2(", MoneyW2, true}, {"moneyW2(", MoneyW2, false},
        {"Euro(", Euro, true},      {"EuroW(", EuroW, true},     {"euroW(", EuroW, false},
        {"EuroW2(", EuroW2, true},  {"euroW2(", EuroW2, false},  {"currency(", currency, false},
        {"coin(", coin, false},
    };
    for (const Row &row : rows)
        m_functions.insert(QLatin1String(row.name), Func(row.kind, row.capital, QString()));
    for (const QString &code : languageList()) {
        for (const Row &row : rows) {
            QString name = QLatin1String(row.name);
            name.chop(1);
            name += QLatin1Char('_') + code.toUpper() + QLatin1Char('(');
            m_functions.insert(name, Func(row.kind, row.capital, code));
        }
    }
    return m_functions;
}

bool TextFunc::Is_Date(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("Date("), language);
}

bool TextFunc::Is_DateW(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("DateW("), language);
}

bool TextFunc::Is_DateW2(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("DateW2("), language);
}

bool TextFunc::Is_TimeW(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("TimeW("), language);
}

bool TextFunc::Is_TimeW2(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("TimeW2("), language);
}

bool TextFunc::Is_MonthW(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("MonthW("), language);
}

bool TextFunc::Is_monthW(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("monthW("), language);
}

bool TextFunc::Is_monthW2(const QString &token, QString *language)
{
    return isFunction(token, QStringLiteral("monthW2("), language);
}
