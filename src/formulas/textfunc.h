#pragma once

#include "core/enums.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ExportHelper;
struct Func;

// Writes numbers, money, dates, times, month names and periods in words in any interface
// language. Every word is the translation of an English key for that language; a language's
// words are loaded once per object, on first use. An object is used by one thread at a time.
class TextFunc : public QObject
{
public:
    // What a number text function writes; the values are stored in formulas.
    enum TextFunction {
        NumW = 0,
        MoneyW = 1,
        MoneyW2 = 2,
        Money = 3,
        Group = 4,
        NumW2 = 6,
        Euro = 7,
        EuroW = 8,
        EuroW2 = 9,
        Fill = 10,
        NumW3 = 11,
        currency = 12,
        coin = 13,
    };

    // The unit word written after a group of three digits.
    enum NumPrefix {
        NP_None = 0,
        NP_Billion = 1,
        NP_Million = 2,
        NP_Thousand = 3,
        NP_Senior = 4,
        NP_Junior = 5,
        NP_Euro = 6,
        NP_Cent = 7,
        NP_Int = 8,
        NP_Ten = 9,
        NP_Hundred = 10,
    };

    TextFunc();
    ~TextFunc() override;

    void loadHashesForLanguage(const QString &lang);
    // The agreement class (0 to 5) of a whole number of zero or more, from its last two digits.
    int get0_5Index(long long n, const QString &lang) const;
    static QString Image();

    QHash<QString, Func> GetNumFunctions();
    static bool Is_Date(const QString &token, QString *language);
    static bool Is_DateW(const QString &token, QString *language);
    static bool Is_DateW2(const QString &token, QString *language);
    static bool Is_TimeW(const QString &token, QString *language);
    static bool Is_TimeW2(const QString &token, QString *language);
    static bool Is_MonthW(const QString &token, QString *language);
    static bool Is_monthW(const QString &token, QString *language);
    static bool Is_monthW2(const QString &token, QString *language);

    QString NumAsText(TextFunction kind, QString lang, const QString &number, bool capital);
    // One group of three digits in words followed by its unit word; begins with a space.
    QString translateNumber(QString lang, int group, NumPrefix prefix, bool genitive,
                            bool feminine);
    QString translateZero(QString lang, NumPrefix prefix);
    static QString FillNumber(const QString &number, int width);

    QString DateAsText(QString lang, const QString &text, const QString &format, bool W, bool W2);
    // The year as a genitive ordinal (or as the language reads years), beginning with a space.
    // The caller has loaded the language.
    QString yearInwords(const QString &lang, int year);
    QString TimeAsText(QString lang, const QString &text, bool W2);
    QString MonthName(QString lang, int month);
    QString monthNameG(QString lang, int month);
    QString PeriodStr(const QString &lang, int years, int months, long long days,
                      Enums::PeriodDisplay display);
    static QString daySuffix(int day);

    // The current value of the record card's control for the field with that prefixed name;
    // false when the card shows no such control.
    using ControlLookup = std::function<bool(const QString &name, QString *value)>;

    // The text of a composite formula (textfunc_composite.cpp). Direct values replace their
    // bracketed names first, then the value table's; function items read the value table and
    // the catalogue tells their field types. cardRules switches on what only the record card
    // does: doubled apostrophes as quotes, control values as branch results, the [Del(n)]
    // trim and abandoning on a malformed Split item, which sets *completed false and gives an
    // empty text; the caller then keeps the value it had.
    QString GetCompositeValue(const QString &formula, const QHash<QString, QString> &directValues,
                              const QHash<QString, QString> &values,
                              const QStringList &functionItems, const ExportHelper &catalogue,
                              bool cardRules, const ControlLookup &controlLookup = {},
                              bool *completed = nullptr);

private:
    friend class tst_TextFunc;

    // The words of one language, in the order they are loaded.
    struct Words
    {
        QStringList billion, million, thousand, senior, junior, euro, cent, intWord, ten, hundred;
        QStringList hundreds, tens, unitsW, units, hundredsG, tensG, ordinalsG, ordinals;
        QStringList months, monthsG;
        QString zero;
        QStringList years, monthsP, days, hour, hours;
    };

    // Replaces an empty code by the current language and loads the language when needed.
    const Words &resolve(QString &lang);
    const Words &loaded(const QString &lang);
    const QStringList &unitTable(const Words &words, NumPrefix prefix) const;

    // Class of the word that follows a number; counted is the number the word counts.
    int wordClass(const QString &lang, NumPrefix prefix, long long counted) const;
    QString unitWord(const QString &lang, NumPrefix prefix, long long counted);
    QString groupText(const QString &lang, int group, NumPrefix prefix, bool feminine,
                      long long counted);
    QString group(const QString &lang, int group, NumPrefix prefix, bool feminine,
                  long long counted);
    QString genitiveGroup(const QString &lang, int group);
    QString wholeInWords(const QString &lang, long long whole, NumPrefix last, bool feminine);

    QString generalGroup(const QString &lang, int group, NumPrefix prefix, bool feminine);
    QString germanGroup(const QString &lang, int group, NumPrefix prefix, bool feminine);
    QString frenchGroup(const QString &lang, int group, NumPrefix prefix, bool feminine);
    QString spanishGroup(const QString &lang, int group, NumPrefix prefix, long long counted);
    QString romanianGroup(const QString &lang, int group, NumPrefix prefix, bool feminine,
                          long long counted);
    QString chineseWhole(const QString &lang, long long whole);
    QString chineseSection(const Words &words, int section, bool leading) const;
    QString chineseDigits(const QString &lang, const QString &digits, const QString &nought);
    QString chineseNumAsText(TextFunction kind, const QString &lang, long long whole,
                             const QString &raw, const QString &kop);
    QString cardinalYear(const QString &lang, int year);

    QHash<QString, Words> m_words;
    QHash<QString, Func> m_functions;
};

// One row of the text-function table.
struct Func
{
    Func() = default;
    Func(TextFunc::TextFunction kind, bool capital, const QString &language);

    TextFunc::TextFunction kind = TextFunc::NumW;
    bool capital = false;
    QString language;
};
