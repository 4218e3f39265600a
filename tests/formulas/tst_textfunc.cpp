#include "core/translator.h"
#include "formulas/textfunc.h"

#include <QTest>
#include <QtConcurrent>
#include <functional>

// Words come from the built-in language files, so the expectations below are the wording of
// those files in each language.
class tst_TextFunc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void agreementClass_data();
    void agreementClass();
    void languageLoadsOnceWithEveryKey();
    void unlistedCodeGivesTheKeys();
    void englishWordsFromKeysAndFile();
    void functionTable();
    void recognisers_data();
    void recognisers();
    void workedNumbers_data();
    void workedNumbers();
    void numberEdgeCases_data();
    void numberEdgeCases();
    void languageRules_data();
    void languageRules();
    void groupsAndZero();
    void groupUsesTheLocale();
    void fillNumber_data();
    void fillNumber();
    void everyLanguage_data();
    void everyLanguage();
    void dates_data();
    void dates();
    void timesAndPeriods_data();
    void timesAndPeriods();
    void monthNames();
    void workerThreadsLoadWhileTheGuiTranslates();

private:
    QStringList allWords(const TextFunc &f, const QString &lang) const;
};

namespace {

const QString dateFormat = QStringLiteral("dd.MM.yyyy");

struct LoadedTranslator
{
    explicit LoadedTranslator(const QString &code = QStringLiteral("en")) : translator(code)
    {
        translator.LoadLanguages();
    }
    Translator translator;
};

} // namespace

void tst_TextFunc::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QLocale::setDefault(QLocale::c());
}

QStringList tst_TextFunc::allWords(const TextFunc &f, const QString &lang) const
{
    const TextFunc::Words &w = f.m_words.value(lang);
    return w.billion + w.million + w.thousand + w.senior + w.junior + w.euro + w.cent + w.intWord +
           w.ten + w.hundred + w.hundreds + w.tens + w.unitsW + w.units + w.hundredsG + w.tensG +
           w.ordinalsG + w.ordinals + w.months + w.monthsG + QStringList{w.zero} + w.years +
           w.monthsP + w.days + w.hour + w.hours;
}

void tst_TextFunc::agreementClass_data()
{
    QTest::addColumn<qlonglong>("n");
    QTest::addColumn<int>("cls");
    const QList<QPair<qlonglong, int>> table = {{0, 0},   {1, 1},   {2, 2},   {4, 4},   {5, 5},
                                                {10, 5},  {11, 5},  {12, 5},  {13, 5},  {14, 5},
                                                {19, 5},  {20, 0},  {21, 1},  {22, 2},  {25, 5},
                                                {100, 0}, {101, 1}, {111, 5}, {1000, 0}};
    for (const auto &row : table)
        QTest::addRow("%lld", row.first) << row.first << row.second;
}

void tst_TextFunc::agreementClass()
{
    QFETCH(qlonglong, n);
    LoadedTranslator tr;
    TextFunc f;
    QTEST(f.get0_5Index(n, QStringLiteral("ru")), "cls");
    QTEST(f.get0_5Index(n, QString()), "cls");
}

void tst_TextFunc::languageLoadsOnceWithEveryKey()
{
    LoadedTranslator tr(QStringLiteral("ru"));
    TextFunc f;
    QCOMPARE(f.m_words.keys(), QStringList{"ru"});
    const QStringList loaded = allWords(f, QStringLiteral("ru"));
    QCOMPARE(loaded.size(), 259);
    QCOMPARE(loaded.count(QString()), 9);

    // Writing in the loaded language, also through the empty code, reads no table again.
    f.NumAsText(TextFunc::MoneyW2, QStringLiteral("ru"), QStringLiteral("1234.5"), false);
    f.NumAsText(TextFunc::NumW, QString(), QStringLiteral("7"), false);
    f.DateAsText(QStringLiteral("ru"), QStringLiteral("05.01.2023"), dateFormat, true, true);
    f.TimeAsText(QString(), QStringLiteral("0930"), false);
    f.PeriodStr(QStringLiteral("ru"), 1, 2, 3, Enums::PD_YMD);
    QCOMPARE(allWords(f, QStringLiteral("ru")), loaded);
    QCOMPARE(f.m_words.value("ru").billion.size(), 6);

    // A second language gets tables of its own; the first keeps its words.
    f.MonthName(QStringLiteral("de"), 3);
    QCOMPARE(f.m_words.size(), 2);
    QCOMPARE(allWords(f, QStringLiteral("de")).size(), 259);
    QCOMPARE(allWords(f, QStringLiteral("ru")), loaded);
}

void tst_TextFunc::unlistedCodeGivesTheKeys()
{
    LoadedTranslator tr;
    TextFunc f;
    f.loadHashesForLanguage(QStringLiteral("xx"));
    const TextFunc::Words &w = f.m_words.value("xx");
    QCOMPARE(w.hundreds, (QStringList{"", "one hundred", "two hundred", "three hundred",
                                      "four hundred", "five hundred", "six hundred",
                                      "seven hundred", "eight hundred", "nine hundred"}));
    QCOMPARE(w.billion, (QStringList{"billion0", "billion1", "billion234", "billion234",
                                     "billion234", "billion5"}));
    QCOMPARE(w.unitsW.mid(0, 4), (QStringList{"", "oneW", "twoW", "three"}));
    QCOMPARE(w.monthsG.first(), QStringLiteral("JanuaryG"));
    QCOMPARE(w.ordinalsG.value(31), QStringLiteral("thirty-firstG"));
    QCOMPARE(w.tensG.value(1), QStringLiteral("tenthG"));
    // Each word that is not empty is one translator look-up: 250 per language.
    QStringList keys = allWords(f, QStringLiteral("xx"));
    keys.removeAll(QString());
    QCOMPARE(keys.size(), 250);
}

void tst_TextFunc::englishWordsFromKeysAndFile()
{
    LoadedTranslator tr;
    TextFunc f;
    const TextFunc::Words &w = f.m_words.value("en");
    QCOMPARE(w.unitsW.mid(1, 2), (QStringList{"one", "two"}));
    QCOMPARE(w.tens, (QStringList{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                                  "eighty", "ninety"}));
    QCOMPARE(w.billion.value(5), QStringLiteral("billion"));
    QCOMPARE(w.ordinalsG.value(1), QStringLiteral("first"));
    QCOMPARE(TextFunc::Image(), QStringLiteral("Image("));
}

void tst_TextFunc::functionTable()
{
    LoadedTranslator tr;
    TextFunc f;
    const QHash<QString, Func> table = f.GetNumFunctions();
    QCOMPARE(table.size(), 304);
    QCOMPARE(f.GetNumFunctions().size(), 304);

    const Func ru = table.value(QStringLiteral("NumW_RU("));
    QCOMPARE(ru.kind, TextFunc::NumW);
    QVERIFY(ru.capital);
    QCOMPARE(ru.language, QStringLiteral("ru"));
    const Func esl = table.value(QStringLiteral("moneyW2_ESL("));
    QCOMPARE(esl.kind, TextFunc::MoneyW2);
    QVERIFY(!esl.capital);
    QCOMPARE(esl.language, QStringLiteral("esl"));
    const Func plain = table.value(QStringLiteral("Money("));
    QCOMPARE(plain.kind, TextFunc::Money);
    QVERIFY(plain.capital);
    QVERIFY(plain.language.isEmpty());
    QCOMPARE(table.value(QStringLiteral("coin_CN(")).kind, TextFunc::coin);
    for (const char *absent : {"Fill(", "Fill_RU(", "NumW_ru(", "NumW_XX(", "numw("})
        QVERIFY2(!table.contains(QLatin1String(absent)), absent);
    QCOMPARE(Func(TextFunc::Euro, false, QStringLiteral("UZL")).language, QStringLiteral("uzl"));
}

void tst_TextFunc::recognisers_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<QString>("language");

    QTest::newRow("plain name") << "DateW"
                                << "DateW(" << true << "kept";
    QTest::newRow("language form") << "DateW"
                                   << "DateW_UZL(" << true << "uzl";
    QTest::newRow("lower-case code") << "DateW"
                                     << "DateW_uzl(" << false << "kept";
    QTest::newRow("letter case of the name") << "DateW"
                                             << "dateW(" << false << "kept";
    QTest::newRow("unlisted code") << "DateW"
                                   << "DateW_XX(" << false << "kept";
    QTest::newRow("another function's name") << "DateW"
                                             << "DateW2(" << false << "kept";
    QTest::newRow("Date of English") << "Date"
                                     << "Date_EN(" << true << "en";
    QTest::newRow("Date, lower case") << "Date"
                                      << "date(" << false << "kept";
    QTest::newRow("DateW2") << "DateW2"
                            << "DateW2_RU(" << true << "ru";
    QTest::newRow("TimeW") << "TimeW"
                           << "TimeW_DE(" << true << "de";
    QTest::newRow("TimeW2") << "TimeW2"
                            << "TimeW2(" << true << "kept";
    QTest::newRow("MonthW") << "MonthW"
                            << "MonthW_LT(" << true << "lt";
    QTest::newRow("monthW is not MonthW") << "MonthW"
                                          << "monthW(" << false << "kept";
    QTest::newRow("monthW") << "monthW"
                            << "monthW_PL(" << true << "pl";
    QTest::newRow("monthW2") << "monthW2"
                             << "monthW2_CN(" << true << "cn";
}

void tst_TextFunc::recognisers()
{
    QFETCH(QString, function);
    QFETCH(QString, token);
    LoadedTranslator tr;
    const QHash<QString, bool (*)(const QString &, QString *)> recognisers = {
        {"Date", TextFunc::Is_Date},     {"DateW", TextFunc::Is_DateW},
        {"DateW2", TextFunc::Is_DateW2}, {"TimeW", TextFunc::Is_TimeW},
        {"TimeW2", TextFunc::Is_TimeW2}, {"MonthW", TextFunc::Is_MonthW},
        {"monthW", TextFunc::Is_monthW}, {"monthW2", TextFunc::Is_monthW2}};
    QString language = QStringLiteral("kept");
    QTEST(recognisers.value(function)(token, &language), "recognised");
    QTEST(language, "language");
}

void tst_TextFunc::workedNumbers_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("en NumW") << "en" << int(TextFunc::NumW) << "1234"
                             << "one thousand two hundred thirty four";
    QTest::newRow("en MoneyW2") << "en" << int(TextFunc::MoneyW2) << "1234.5"
                                << "one thousand two hundred thirty four dollars fifty cents";
    // English takes the singular only after one itself: twenty one dollars.
    QTest::newRow("en MoneyW") << "en" << int(TextFunc::MoneyW) << "21.05"
                               << "twenty one dollars 05 cents.";
    QTest::newRow("en minus") << "en" << int(TextFunc::NumW) << "-7"
                              << "minus seven";
    QTest::newRow("ru NumW") << "ru" << int(TextFunc::NumW) << "21"
                             << "двадцать один";
    QTest::newRow("ru NumW2") << "ru" << int(TextFunc::NumW2) << "21"
                              << "двадцать одна";
    QTest::newRow("ru MoneyW2") << "ru" << int(TextFunc::MoneyW2) << "1234.5"
                                << "одна тысяча двести тридцать четыре рубля пятьдесят копеек";
    QTest::newRow("ru MoneyW2 one kopeck") << "ru" << int(TextFunc::MoneyW2) << "2.01"
                                           << "два рубля одна копейка";
    QTest::newRow("ru MoneyW2 zero") << "ru" << int(TextFunc::MoneyW2) << "0"
                                     << "ноль рублей ноль копеек";
    QTest::newRow("ru NumW3 tenths") << "ru" << int(TextFunc::NumW3) << "12.5"
                                     << "двенадцать целых пять десятых";
    QTest::newRow("ru NumW3 hundredths") << "ru" << int(TextFunc::NumW3) << "1.25"
                                         << "одна целая двадцать пять сотых";
    QTest::newRow("ru EuroW") << "ru" << int(TextFunc::EuroW) << "3.1"
                              << "три евро 10 центов";
    QTest::newRow("ru currency") << "ru" << int(TextFunc::currency) << "21"
                                 << "рубль";
    QTest::newRow("ru coin") << "ru" << int(TextFunc::coin) << "2.03"
                             << "копейки";
    QTest::newRow("ua MoneyW2") << "ua" << int(TextFunc::MoneyW2) << "1"
                                << "одна гривня нуль копійок";
    // Standing alone, twenty-one is veintiuno; veintiún comes before a noun.
    QTest::newRow("esl 21") << "esl" << int(TextFunc::NumW) << "21"
                            << "veintiuno";
    QTest::newRow("esl 100") << "esl" << int(TextFunc::NumW) << "100"
                             << "cien";
    QTest::newRow("esl 135") << "esl" << int(TextFunc::NumW) << "135"
                             << "ciento treinta y cinco";
    QTest::newRow("lt 22000") << "lt" << int(TextFunc::NumW) << "22000"
                              << "dvidešimt du tūkstančiai";
    QTest::newRow("lt 25000") << "lt" << int(TextFunc::NumW) << "25000"
                              << "dvidešimt penki tūkstančiai";
    QTest::newRow("lt EuroW2") << "lt" << int(TextFunc::EuroW2) << "15"
                               << "penkiolika eurų nulis centų";
    QTest::newRow("ro NumW") << "ro" << int(TextFunc::NumW) << "21"
                             << "douăzeci şi unu";
}

void tst_TextFunc::workedNumbers()
{
    QFETCH(QString, lang);
    QFETCH(int, kind);
    QFETCH(QString, number);
    LoadedTranslator tr;
    TextFunc f;
    QTEST(f.NumAsText(TextFunc::TextFunction(kind), lang, number, false), "text");
}

void tst_TextFunc::numberEdgeCases_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("capital");
    QTest::addColumn<QString>("text");

    QTest::newRow("NumW of 0 is empty") << "ru" << int(TextFunc::NumW) << "0" << false << "";
    QTest::newRow("NumW3 of 0") << "ru" << int(TextFunc::NumW3) << "0" << false << "ноль целых";
    QTest::newRow("NumW3, more decimals")
        << "ru" << int(TextFunc::NumW3) << "1.255" << false << "одна целая";
    QTest::newRow("last group empty")
        << "ru" << int(TextFunc::MoneyW2) << "1000" << false << "одна тысяча рублей ноль копеек";
    QTest::newRow("Money keeps the minus in digits")
        << "ru" << int(TextFunc::Money) << "-12.50" << false << "-12 руб. 50 коп.";
    QTest::newRow("NumW of -12.50")
        << "en" << int(TextFunc::NumW) << "-12.50" << false << "minus twelve";
    QTest::newRow("-0.5 has no minus") << "en" << int(TextFunc::NumW) << "-0.5" << false << "";
    QTest::newRow("one decimal is tens of cents")
        << "en" << int(TextFunc::MoneyW) << "2.5" << false << "two dollars 50 cents.";
    QTest::newRow("decimals cut, not rounded")
        << "en" << int(TextFunc::MoneyW2) << "2.999" << false << "two dollars ninety nine cents";
    QTest::newRow("coin of digits as written")
        << "ru" << int(TextFunc::coin) << "12.1" << false << "копейка";
    QTest::newRow("coin of 10") << "ru" << int(TextFunc::coin) << "12.10" << false << "копеек";
    QTest::newRow("euro word after 15")
        << "ru" << int(TextFunc::EuroW2) << "15.15" << false << "пятнадцать евро пятнадцать центов";
    QTest::newRow("capital") << "ru" << int(TextFunc::NumW) << "5" << true << "Пять";
    QTest::newRow("empty text") << "ru" << int(TextFunc::MoneyW2) << "" << false << "";
    QTest::newRow("letters read as 0")
        << "en" << int(TextFunc::MoneyW2) << "abc" << false << "zero dollars zero cents";
    QTest::newRow("digit grouping reads as 0")
        << "en" << int(TextFunc::NumW) << "1 234" << false << "";
    QTest::newRow("Fill writes nothing") << "en" << int(TextFunc::Fill) << "-5" << false << "minus";
    QTest::newRow("value 5 names no kind") << "en" << 5 << "5" << false << "";
    QTest::newRow("Euro") << "en" << int(TextFunc::Euro) << "3.1" << false << "€3.1";
    QTest::newRow("Group") << "en" << int(TextFunc::Group) << "1234.50" << false << "1234.50";
    QTest::newRow("Group without decimals") << "en" << int(TextFunc::Group) << "7" << false << "7";
    // Whole parts beyond the 32-bit range are written, not read as zero.
    QTest::newRow("five billion") << "ru" << int(TextFunc::NumW) << "5000000000" << false
                                  << "пять миллиардов";
    QTest::newRow("beyond 32 bits, money")
        << "en" << int(TextFunc::MoneyW2) << "4294967296.01" << false
        << "four billion two hundred ninety four million nine hundred sixty seven thousand two "
           "hundred ninety six dollars one cent";
    QTest::newRow("thousands of billions") << "ru" << int(TextFunc::NumW) << "1500000000000"
                                           << false << "одна тысяча пятьсот миллиардов";
    QTest::newRow("beyond 64 bits")
        << "en" << int(TextFunc::NumW) << "99999999999999999999" << false << "";
}

void tst_TextFunc::numberEdgeCases()
{
    QFETCH(QString, lang);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(bool, capital);
    LoadedTranslator tr;
    TextFunc f;
    QTEST(f.NumAsText(TextFunc::TextFunction(kind), lang, number, capital), "text");
}

// Grammar that the word tables alone cannot express.
void tst_TextFunc::languageRules_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");

    const int numW = TextFunc::NumW, numW2 = TextFunc::NumW2, numW3 = TextFunc::NumW3,
              money = TextFunc::MoneyW2, euro = TextFunc::EuroW2;
    QTest::newRow("en plural after 21") << "en" << int(TextFunc::currency) << "21"
                                        << "dollars";
    QTest::newRow("en NumW3") << "en" << numW3 << "1.01"
                              << "one and one hundredth";
    QTest::newRow("de thousands in one word") << "de" << numW << "21000"
                                              << "einundzwanzigtausend";
    QTest::newRow("de millions apart") << "de" << numW << "2001001"
                                       << "zwei Millionen eintausendeins";
    QTest::newRow("de NumW2") << "de" << numW2 << "1"
                              << "eine";
    QTest::newRow("de NumW3") << "de" << numW3 << "1.25"
                              << "ein Ganzes fünfundzwanzig Hundertstel";
    QTest::newRow("fr 71") << "fr" << numW << "71"
                           << "soixante et onze";
    QTest::newRow("fr 80") << "fr" << numW << "80"
                           << "quatre-vingts";
    QTest::newRow("fr 81") << "fr" << numW << "81"
                           << "quatre-vingt-un";
    QTest::newRow("fr 99") << "fr" << numW << "99"
                           << "quatre-vingt-dix-neuf";
    QTest::newRow("fr 200") << "fr" << numW << "200"
                            << "deux cents";
    QTest::newRow("fr 280000") << "fr" << numW << "280000"
                               << "deux cent quatre-vingt mille";
    QTest::newRow("fr 200 millions") << "fr" << numW << "200000000"
                                     << "deux cents millions";
    QTest::newRow("fr 1000") << "fr" << numW << "1000"
                             << "mille";
    QTest::newRow("fr feminine") << "fr" << numW2 << "21"
                                 << "vingt et une";
    QTest::newRow("fr NumW3") << "fr" << numW3 << "1.2"
                              << "une unité deux dixièmes";
    QTest::newRow("es thousand") << "es" << numW << "1000"
                                 << "mil";
    QTest::newRow("es 21000") << "es" << numW << "21000"
                              << "veintiún mil";
    QTest::newRow("es 100000") << "es" << numW << "100000"
                               << "cien mil";
    QTest::newRow("es 122") << "es" << numW << "122"
                            << "ciento veintidós";
    QTest::newRow("es billion") << "es" << numW << "1000000000"
                                << "mil millones";
    QTest::newRow("es millions of euros") << "es" << money << "2000000"
                                          << "dos millones de euros cero céntimos";
    QTest::newRow("es NumW3") << "es" << numW3 << "21.21"
                              << "veintiún enteros veintiuna centésimas";
    QTest::newRow("ro thousand") << "ro" << numW << "1000"
                                 << "o mie";
    QTest::newRow("ro 12000") << "ro" << numW << "12000"
                              << "douăsprezece mii";
    QTest::newRow("ro 2000000") << "ro" << numW << "2000000"
                                << "două milioane";
    QTest::newRow("ro de from 20") << "ro" << money << "20.19"
                                   << "douăzeci de lei nouăsprezece bani";
    QTest::newRow("ro no de after 101") << "ro" << money << "101.20"
                                        << "o sută unu lei douăzeci de bani";
    QTest::newRow("ro 115") << "ro" << numW << "115"
                            << "o sută cincisprezece";
    QTest::newRow("lt teens") << "lt" << numW << "15000"
                              << "penkiolika tūkstančių";
    QTest::newRow("lt feminine") << "lt" << numW3 << "12.5"
                                 << "dvylika sveikųjų penkios dešimtosios";
    QTest::newRow("lt cents") << "lt" << euro << "1.15"
                              << "vienas euras penkiolika centų";
    QTest::newRow("pl 22") << "pl" << money << "22.02"
                           << "dwadzieścia dwa złote dwa grosze";
    QTest::newRow("pl 12") << "pl" << money << "12.12"
                           << "dwanaście złotych dwanaście groszy";
    QTest::newRow("pl 2000") << "pl" << numW << "2000"
                             << "dwa tysiące";
    QTest::newRow("pl NumW3") << "pl" << numW3 << "2.2"
                              << "dwie całe dwie dziesiąte";
    QTest::newRow("ua thousands") << "ua" << numW << "22000"
                                  << "двадцять дві тисячі";
    QTest::newRow("by kopecks") << "by" << money << "2.02"
                                << "два рублі дзве капейкі";
    QTest::newRow("kz NumW3") << "kz" << numW3 << "12.5"
                              << "он екі бүтін оннан бес";
    QTest::newRow("uzl NumW3") << "uzl" << numW3 << "1.25"
                               << "bir butun yuzdan yigirma besh";
    QTest::newRow("cn 10") << "cn" << numW << "10"
                           << "十";
    QTest::newRow("cn 110") << "cn" << numW << "110"
                            << "一百一十";
    QTest::newRow("cn 10010") << "cn" << numW << "10010"
                              << "一万零一十";
    QTest::newRow("cn 100000") << "cn" << numW << "100000"
                               << "十万";
    QTest::newRow("cn money") << "cn" << money << "1234.5"
                              << "一千二百三十四元五角";
    QTest::newRow("cn NumW3") << "cn" << numW3 << "1.05"
                              << "一点零五";
    QTest::newRow("cn euro") << "cn" << euro << "3.1"
                             << "三欧元十欧分";
}

void tst_TextFunc::languageRules()
{
    QFETCH(QString, lang);
    QFETCH(int, kind);
    QFETCH(QString, number);
    LoadedTranslator tr;
    TextFunc f;
    QTEST(f.NumAsText(TextFunc::TextFunction(kind), lang, number, false), "text");
}

void tst_TextFunc::groupsAndZero()
{
    LoadedTranslator tr(QStringLiteral("ru"));
    TextFunc f;
    QCOMPARE(f.translateNumber(QString(), 21, TextFunc::NP_Thousand, false, false).simplified(),
             QStringLiteral("двадцать одна тысяча"));
    QCOMPARE(f.translateNumber(QStringLiteral("ru"), 0, TextFunc::NP_Junior, false, false),
             QStringLiteral(" ноль копеек"));
    QCOMPARE(f.translateNumber(QStringLiteral("ru"), 0, TextFunc::NP_Thousand, false, false),
             QStringLiteral(" тысяч"));
    QCOMPARE(
        f.translateNumber(QStringLiteral("ru"), 23, TextFunc::NP_None, true, false).simplified(),
        QStringLiteral("двадцать третьего"));
    QCOMPARE(
        f.translateNumber(QStringLiteral("ru"), 900, TextFunc::NP_None, true, false).simplified(),
        QStringLiteral("девятисотого"));
    QCOMPARE(
        f.translateNumber(QStringLiteral("ru"), 105, TextFunc::NP_None, true, false).simplified(),
        QStringLiteral("сто пятого"));
    QCOMPARE(f.translateNumber(QStringLiteral("ru"), 1000, TextFunc::NP_None, false, false),
             QString());
    QCOMPARE(f.translateZero(QStringLiteral("ru"), TextFunc::NP_Cent),
             QStringLiteral(" ноль центов"));
    QCOMPARE(f.translateZero(QStringLiteral("ru"), TextFunc::NP_Int), QStringLiteral(" ноль"));
}

void tst_TextFunc::groupUsesTheLocale()
{
    LoadedTranslator tr;
    TextFunc f;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString grouped =
        f.NumAsText(TextFunc::Group, QStringLiteral("en"), QStringLiteral("1234.5"), false);
    const QString money =
        f.NumAsText(TextFunc::Money, QStringLiteral("de"), QStringLiteral("1234,5"), false);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(grouped, QStringLiteral("1.234,5"));
    QCOMPARE(money, QStringLiteral("1.234,50 €"));
}

void tst_TextFunc::fillNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << "7" << 3 << "007";
    QTest::newRow("decimals dropped") << "12.5" << 5 << "00012";
    QTest::newRow("wide enough") << "123.45" << 4 << "123.45";
    QTest::newRow("exactly wide") << "123" << 3 << "123";
    QTest::newRow("empty") << "" << 3 << "";
    QTest::newRow("not a number") << "ab" << 4 << "0000";
}

void tst_TextFunc::fillNumber()
{
    QFETCH(QString, number);
    QFETCH(int, width);
    QTEST(TextFunc::FillNumber(number, width), "text");
}

// Amounts and a date in words in every interface language, worded as a reader of the
// language writes them.
void tst_TextFunc::everyLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<QString>("date");

    QTest::newRow("en") << "en"
                        << QStringList{"",
                                       "one",
                                       "two",
                                       "five",
                                       "eleven",
                                       "twenty one",
                                       "one hundred one",
                                       "one million",
                                       "two billion one"}
                        << QStringList{"zero dollars zero cents",
                                       "one dollar zero cents",
                                       "two dollars zero cents",
                                       "five dollars zero cents",
                                       "eleven dollars zero cents",
                                       "twenty one dollars zero cents",
                                       "one hundred one dollars zero cents",
                                       "one million dollars zero cents",
                                       "two billion one dollars five cents"}
                        << "5th day of January, 2023";
    QTest::newRow("ru") << "ru" << QStringList{"",         "один",         "два",
                                               "пять",     "одиннадцать",  "двадцать один",
                                               "сто один", "один миллион", "два миллиарда один"}
                        << QStringList{"ноль рублей ноль копеек",
                                       "один рубль ноль копеек",
                                       "два рубля ноль копеек",
                                       "пять рублей ноль копеек",
                                       "одиннадцать рублей ноль копеек",
                                       "двадцать один рубль ноль копеек",
                                       "сто один рубль ноль копеек",
                                       "один миллион рублей ноль копеек",
                                       "два миллиарда один рубль пять копеек"}
                        << "Пятое января две тысячи двадцать третьего года";
    QTest::newRow("by") << "by" << QStringList{"",          "адзін",        "два",
                                               "пяць",      "адзінаццаць",  "дваццаць адзін",
                                               "сто адзін", "адзін мільён", "два мільярды адзін"}
                        << QStringList{"нуль рублёў нуль капеек",
                                       "адзін рубель нуль капеек",
                                       "два рублі нуль капеек",
                                       "пяць рублёў нуль капеек",
                                       "адзінаццаць рублёў нуль капеек",
                                       "дваццаць адзін рубель нуль капеек",
                                       "сто адзін рубель нуль капеек",
                                       "адзін мільён рублёў нуль капеек",
                                       "два мільярды адзін рубель пяць капеек"}
                        << "Пятае студзеня дзве тысячы дваццаць трэцяга года";
    QTest::newRow("kz") << "kz" << QStringList{"",
                                               "бір",
                                               "екі",
                                               "бес",
                                               "он бір",
                                               "жиырма бір",
                                               "бір жүз бір",
                                               "бір миллион",
                                               "екі миллиард бір"}
                        << QStringList{"нөл теңге нөл тиын",
                                       "бір теңге нөл тиын",
                                       "екі теңге нөл тиын",
                                       "бес теңге нөл тиын",
                                       "он бір теңге нөл тиын",
                                       "жиырма бір теңге нөл тиын",
                                       "бір жүз бір теңге нөл тиын",
                                       "бір миллион теңге нөл тиын",
                                       "екі миллиард бір теңге бес тиын"}
                        << "Екі мың жиырма үшінші жылғы бесінші қаңтар";
    QTest::newRow("uz") << "uz" << QStringList{"",           "бир",         "икки",
                                               "беш",        "ўн бир",      "йигирма бир",
                                               "бир юз бир", "бир миллион", "икки миллиард бир"}
                        << QStringList{"нол сўм нол тийин",
                                       "бир сўм нол тийин",
                                       "икки сўм нол тийин",
                                       "беш сўм нол тийин",
                                       "ўн бир сўм нол тийин",
                                       "йигирма бир сўм нол тийин",
                                       "бир юз бир сўм нол тийин",
                                       "бир миллион сўм нол тийин",
                                       "икки миллиард бир сўм беш тийин"}
                        << "Икки минг йигирма учинчи йил бешинчи январ";
    QTest::newRow("uzl") << "uzl"
                         << QStringList{"",
                                        "bir",
                                        "ikki",
                                        "besh",
                                        "oʻn bir",
                                        "yigirma bir",
                                        "bir yuz bir",
                                        "bir million",
                                        "ikki milliard bir"}
                         << QStringList{"nol soʻm nol tiyin",
                                        "bir soʻm nol tiyin",
                                        "ikki soʻm nol tiyin",
                                        "besh soʻm nol tiyin",
                                        "oʻn bir soʻm nol tiyin",
                                        "yigirma bir soʻm nol tiyin",
                                        "bir yuz bir soʻm nol tiyin",
                                        "bir million soʻm nol tiyin",
                                        "ikki milliard bir soʻm besh tiyin"}
                         << "Ikki ming yigirma uchinchi yil beshinchi yanvar";
    QTest::newRow("de") << "de"
                        << QStringList{"",
                                       "eins",
                                       "zwei",
                                       "fünf",
                                       "elf",
                                       "einundzwanzig",
                                       "einhunderteins",
                                       "eine Million",
                                       "zwei Milliarden eins"}
                        << QStringList{"null Euro null Cent",
                                       "ein Euro null Cent",
                                       "zwei Euro null Cent",
                                       "fünf Euro null Cent",
                                       "elf Euro null Cent",
                                       "einundzwanzig Euro null Cent",
                                       "einhundertein Euro null Cent",
                                       "eine Million Euro null Cent",
                                       "zwei Milliarden ein Euro fünf Cent"}
                        << "Fünfter Januar des Jahres zweitausenddreiundzwanzig";
    QTest::newRow("fr") << "fr" << QStringList{"",        "un",         "deux",
                                               "cinq",    "onze",       "vingt et un",
                                               "cent un", "un million", "deux milliards un"}
                        << QStringList{"zéro euro zéro centime",
                                       "un euro zéro centime",
                                       "deux euros zéro centime",
                                       "cinq euros zéro centime",
                                       "onze euros zéro centime",
                                       "vingt et un euros zéro centime",
                                       "cent un euros zéro centime",
                                       "un million d'euros zéro centime",
                                       "deux milliards un euros cinq centimes"}
                        << "Cinq janvier de l'an deux mille vingt-trois";
    QTest::newRow("es") << "es" << QStringList{"",           "uno",       "dos",
                                               "cinco",      "once",      "veintiuno",
                                               "ciento uno", "un millón", "dos mil millones uno"}
                        << QStringList{"cero euros cero céntimos",
                                       "un euro cero céntimos",
                                       "dos euros cero céntimos",
                                       "cinco euros cero céntimos",
                                       "once euros cero céntimos",
                                       "veintiún euros cero céntimos",
                                       "ciento un euros cero céntimos",
                                       "un millón de euros cero céntimos",
                                       "dos mil millones un euros cinco céntimos"}
                        << "Cinco de enero de dos mil veintitrés";
    QTest::newRow("esl") << "esl" << QStringList{"",           "uno",       "dos",
                                                 "cinco",      "once",      "veintiuno",
                                                 "ciento uno", "un millón", "dos mil millones uno"}
                         << QStringList{"cero pesos cero centavos",
                                        "un peso cero centavos",
                                        "dos pesos cero centavos",
                                        "cinco pesos cero centavos",
                                        "once pesos cero centavos",
                                        "veintiún pesos cero centavos",
                                        "ciento un pesos cero centavos",
                                        "un millón de pesos cero centavos",
                                        "dos mil millones un pesos cinco centavos"}
                         << "Cinco de enero de dos mil veintitrés";
    QTest::newRow("ua") << "ua" << QStringList{"",         "один",         "два",
                                               "п'ять",    "одинадцять",   "двадцять один",
                                               "сто один", "один мільйон", "два мільярди один"}
                        << QStringList{"нуль гривень нуль копійок",
                                       "одна гривня нуль копійок",
                                       "дві гривні нуль копійок",
                                       "п'ять гривень нуль копійок",
                                       "одинадцять гривень нуль копійок",
                                       "двадцять одна гривня нуль копійок",
                                       "сто одна гривня нуль копійок",
                                       "один мільйон гривень нуль копійок",
                                       "два мільярди одна гривня п'ять копійок"}
                        << "П'яте січня дві тисячі двадцять третього року";
    QTest::newRow("ro") << "ro" << QStringList{"",           "unu",        "doi",
                                               "cinci",      "unsprezece", "douăzeci şi unu",
                                               "o sută unu", "un milion",  "două miliarde unu"}
                        << QStringList{"zero lei zero bani",
                                       "un leu zero bani",
                                       "doi lei zero bani",
                                       "cinci lei zero bani",
                                       "unsprezece lei zero bani",
                                       "douăzeci şi unu de lei zero bani",
                                       "o sută unu lei zero bani",
                                       "un milion de lei zero bani",
                                       "două miliarde unu lei cinci bani"}
                        << "Cinci ianuarie două mii douăzeci şi trei";
    QTest::newRow("lt") << "lt"
                        << QStringList{"",
                                       "vienas",
                                       "du",
                                       "penki",
                                       "vienuolika",
                                       "dvidešimt vienas",
                                       "šimtas vienas",
                                       "vienas milijonas",
                                       "du milijardai vienas"}
                        << QStringList{"nulis eurų nulis centų",
                                       "vienas euras nulis centų",
                                       "du eurai nulis centų",
                                       "penki eurai nulis centų",
                                       "vienuolika eurų nulis centų",
                                       "dvidešimt vienas euras nulis centų",
                                       "šimtas vienas euras nulis centų",
                                       "vienas milijonas eurų nulis centų",
                                       "du milijardai vienas euras penki centai"}
                        << "Du tūkstančiai dvidešimt trečiųjų metų sausio penktoji diena";
    QTest::newRow("pl") << "pl" << QStringList{"",          "jeden",        "dwa",
                                               "pięć",      "jedenaście",   "dwadzieścia jeden",
                                               "sto jeden", "jeden milion", "dwa miliardy jeden"}
                        << QStringList{"zero złotych zero groszy",
                                       "jeden złoty zero groszy",
                                       "dwa złote zero groszy",
                                       "pięć złotych zero groszy",
                                       "jedenaście złotych zero groszy",
                                       "dwadzieścia jeden złotych zero groszy",
                                       "sto jeden złotych zero groszy",
                                       "jeden milion złotych zero groszy",
                                       "dwa miliardy jeden złotych pięć groszy"}
                        << "Piąty stycznia dwa tysiące dwudziestego trzeciego roku";
    QTest::newRow("cn") << "cn" << QStringList{"",       "一",       "二",     "五",        "十一",
                                               "二十一", "一百零一", "一百万", "二十亿零一"}
                        << QStringList{"零元",       "一元",     "二元",
                                       "五元",       "十一元",   "二十一元",
                                       "一百零一元", "一百万元", "二十亿零一元零五分"}
                        << "二〇二三年一月五日";
}

void tst_TextFunc::everyLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, money);
    LoadedTranslator tr;
    TextFunc f;
    const QStringList amounts = {"0", "1", "2", "5", "11", "21", "101", "1000000", "2000000001.05"};
    for (int i = 0; i < amounts.size(); ++i) {
        QCOMPARE(f.NumAsText(TextFunc::NumW, lang, amounts.at(i), false), numbers.at(i));
        QCOMPARE(f.NumAsText(TextFunc::MoneyW2, lang, amounts.at(i), false), money.at(i));
    }
    QTEST(f.DateAsText(lang, QStringLiteral("05.01.2023"), dateFormat, true, false), "date");
}

void tst_TextFunc::dates_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("W");
    QTest::addColumn<bool>("W2");
    QTest::addColumn<QString>("text");

    QTest::newRow("en") << "en"
                        << "05.01.2023" << false << false << "January 5, 2023.";
    QTest::newRow("ru") << "ru"
                        << "05.01.2023" << false << false << "5 января 2023 г.";
    QTest::newRow("lt") << "lt"
                        << "05.01.2023" << false << false << "2023 m. sausio 5 d.";
    QTest::newRow("en W") << "en"
                          << "05.01.2023" << true << false << "5th day of January, 2023";
    QTest::newRow("en W2 plays no part")
        << "en"
        << "05.01.2023" << true << true << "5th day of January, 2023";
    QTest::newRow("ru W") << "ru"
                          << "05.01.2023" << true << false
                          << "Пятое января две тысячи двадцать третьего года";
    QTest::newRow("ru W2") << "ru"
                           << "05.01.2023" << true << true
                           << "Пятого января две тысячи двадцать третьего года";
    QTest::newRow("year 2000") << "ru"
                               << "01.01.2000" << true << false
                               << "Первое января двухтысячного года";
    QTest::newRow("year 2001") << "ru"
                               << "01.01.2001" << true << false
                               << "Первое января две тысячи первого года";
    QTest::newRow("year 2010") << "ru"
                               << "10.10.2010" << true << false
                               << "Десятое октября две тысячи десятого года";
    QTest::newRow("year 1990") << "ru"
                               << "31.12.1990" << true << false
                               << "Тридцать первое декабря одна тысяча девятьсот девяностого года";
    // Romanian reads the year as a cardinal and writes no year word after it.
    QTest::newRow("ro W") << "ro"
                          << "05.01.2023" << true << false
                          << "Cinci ianuarie două mii douăzeci şi trei";
    QTest::newRow("lt W: year first, day word last")
        << "lt"
        << "05.01.2023" << true << false
        << "Du tūkstančiai dvidešimt trečiųjų metų sausio penktoji diena";
    QTest::newRow("pl W2") << "pl"
                           << "21.12.1999" << true << true
                           << "Dwudziestego pierwszego grudnia jeden tysiąc dziewięćset "
                              "dziewięćdziesiątego dziewiątego roku";
    QTest::newRow("de 1999") << "de"
                             << "21.12.1999" << true << true
                             << "Einundzwanzigsten Dezember des Jahres "
                                "neunzehnhundertneunundneunzig";
    QTest::newRow("uz W: year first")
        << "uz"
        << "01.05.2024" << true << false << "Икки минг йигирма тўртинчи йил биринчи май";
    QTest::newRow("cn W: digits of the year")
        << "cn"
        << "09.10.2008" << true << false << "二〇〇八年十月九日";
    QTest::newRow("cn") << "cn"
                        << "09.10.2008" << false << false << "2008年10月9日";
    QTest::newRow("day 11") << "en"
                            << "11.01.2023" << true << false << "11th day of January, 2023";
    QTest::newRow("day 22") << "en"
                            << "22.01.2023" << true << false << "22nd day of January, 2023";
    QTest::newRow("day 31") << "en"
                            << "31.01.2023" << true << false << "31st day of January, 2023";
    QTest::newRow("day 3") << "en"
                           << "03.01.2023" << true << false << "3rd day of January, 2023";
    QTest::newRow("not the format") << "ru"
                                    << "2023-01-05" << true << false << "";
    QTest::newRow("no such day") << "ru"
                                 << "31.02.2023" << false << false << "";
}

void tst_TextFunc::dates()
{
    QFETCH(QString, lang);
    QFETCH(QString, date);
    QFETCH(bool, W);
    QFETCH(bool, W2);
    LoadedTranslator tr;
    TextFunc f;
    QTEST(f.DateAsText(lang, date, dateFormat, W, W2), "text");
}

void tst_TextFunc::timesAndPeriods_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text");

    QTest::newRow("time") << "ru"
                          << "0930"
                          << "09 часов 30 мин.";
    QTest::newRow("time W2") << "ru"
                             << "01:05 W2"
                             << "01 часа 05 мин.";
    QTest::newRow("time en") << "en"
                             << "2115"
                             << "21 hour 15 min.";
    QTest::newRow("hour 0") << "ru"
                            << "0015"
                            << "00 часов 15 мин.";
    QTest::newRow("hour 21") << "ru"
                             << "2100"
                             << "21 час 00 мин.";
    QTest::newRow("hour 1 in German") << "de"
                                      << "0105 W2"
                                      << "01 Stunde 05 Min.";
    QTest::newRow("cn time") << "cn"
                             << "0930"
                             << "09时30分";
    QTest::newRow("no such time") << "ru"
                                  << "25:61"
                                  << "";
    QTest::newRow("no such time, inner") << "ru"
                                         << "2561"
                                         << "";
    QTest::newRow("period") << "ru"
                            << "1 2 5 1"
                            << "1 год 2 месяца 5 дней";
    QTest::newRow("period years and months") << "en"
                                             << "2 1 0 4"
                                             << "2 years 1 month";
    QTest::newRow("period days") << "ru"
                                 << "0 0 45 3"
                                 << "45 дней";
    QTest::newRow("period of 0 days") << "ru"
                                      << "0 0 0 3"
                                      << "0 дней";
    QTest::newRow("period of 0 years") << "ru"
                                       << "0 5 5 2"
                                       << "0 лет";
    QTest::newRow("period of zeros") << "ru"
                                     << "0 0 0 1"
                                     << "";
    QTest::newRow("period, months left out") << "ru"
                                             << "3 0 21 1"
                                             << "3 года 21 день";
    QTest::newRow("period, days left out") << "ru"
                                           << "0 11 9 4"
                                           << "11 месяцев";
    QTest::newRow("period en 21") << "en"
                                  << "21 0 1 1"
                                  << "21 years 1 day";
    QTest::newRow("period lt teens") << "lt"
                                     << "11 1 12 1"
                                     << "11 metų 1 mėnuo 12 dienų";
    QTest::newRow("period ro") << "ro"
                               << "21 1 2 1"
                               << "21 de ani 1 lună 2 zile";
    QTest::newRow("period cn") << "cn"
                               << "1 2 5 1"
                               << "1年2个月5天";
}

void tst_TextFunc::timesAndPeriods()
{
    QFETCH(QString, lang);
    QFETCH(QString, what);
    LoadedTranslator tr;
    TextFunc f;
    const QStringList parts = what.split(QLatin1Char(' '));
    if (parts.size() == 4) {
        QTEST(f.PeriodStr(lang, parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toLongLong(),
                          Enums::PeriodDisplay(parts.at(3).toInt())),
              "text");
    } else {
        QTEST(f.TimeAsText(lang, parts.first(), parts.size() == 2), "text");
    }
}

void tst_TextFunc::monthNames()
{
    LoadedTranslator tr(QStringLiteral("ru"));
    TextFunc f;
    QCOMPARE(f.MonthName(QString(), 5), QStringLiteral("май"));
    QCOMPARE(f.monthNameG(QStringLiteral("ru"), 5), QStringLiteral("мая"));
    QCOMPARE(f.MonthName(QStringLiteral("en"), 12), QStringLiteral("December"));
    QCOMPARE(f.monthNameG(QStringLiteral("de"), 3), QStringLiteral("März"));
    QCOMPARE(f.MonthName(QStringLiteral("ru"), 0), QString());
    QCOMPARE(f.monthNameG(QStringLiteral("ru"), 13), QString());
}

// The record card words on the GUI thread while a worker applies a composite formula; each
// has its own object, and the translator reads a language's file on first use.
void tst_TextFunc::workerThreadsLoadWhileTheGuiTranslates()
{
    LoadedTranslator tr;
    const QStringList languages = tr.translator.Languages();
    QStringList work;
    for (int round = 0; round < 8; ++round)
        work += languages;
    // QtConcurrent of Qt 5 needs a functor that names its result type.
    const std::function<QString(const QString &)> words = [](const QString &lang) {
        TextFunc f;
        return f.NumAsText(TextFunc::MoneyW2, lang, QStringLiteral("2000000001.05"), false) +
               f.DateAsText(lang, QStringLiteral("05.01.2023"), dateFormat, true, false);
    };
    QFuture<QString> future = QtConcurrent::mapped(work, words);
    int lookups = 0;
    while (!future.isFinished()) {
        for (const QString &lang : languages)
            lookups += Translator::Tr(QStringLiteral("JanuaryG"), lang).isEmpty() ? 0 : 1;
    }
    QVERIFY(lookups > 0);
    const QStringList results = future.results();
    for (int i = 0; i < work.size(); ++i)
        QCOMPARE(results.at(i), words(work.at(i)));
}

QTEST_GUILESS_MAIN(tst_TextFunc)
#include "tst_textfunc.moc"
