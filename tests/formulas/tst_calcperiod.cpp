#include "core/translator.h"
#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"

#include <QTest>

// Periods are worded for the code "xx", which no language file has, so each word is its key:
// the tests see the counts and the word forms chosen for them.
class tst_CalcPeriod : public QObject
{
    Q_OBJECT
private slots:
    void period_data();
    void period();
    void words_data();
    void words();
    void englishWords_data();
    void englishWords();
};

void tst_CalcPeriod::period_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    const QString c = QStringLiteral("C");
    const QString neg = QStringLiteral("overdue");
    QTest::newRow("same day") << c << "05.03.2024-05.03.2024" << 1 << neg << ""
                              << "";
    QTest::newRow("month and days")
        << c << "15.03.2024-10.02.2024" << 1 << neg << "1 months1 5 days5"
        << "";
    QTest::newRow("under a month") << c << "05.03.2024-10.02.2024" << 1 << neg << "24 days234"
                                   << "";
    QTest::newRow("borrowed month from the 31st")
        << c << "01.03.2024-31.01.2024" << 1 << neg << "1 months1 1 days1"
        << "";
    QTest::newRow("borrowed month across a year")
        << c << "03.05.2025-10.05.2024" << 1 << neg << "11 months5 24 days234"
        << "";
    QTest::newRow("over new year") << c << "05.01.2024-10.12.2023" << 1 << neg << "26 days5"
                                   << "";
    QTest::newRow("years, months, days")
        << c << "15.06.2026-10.02.2024" << 1 << neg << "2 years234 4 months234 5 days5"
        << "";
    QTest::newRow("years only") << c << "15.06.2026-10.02.2024" << 2 << neg << "2 years234"
                                << "";
    QTest::newRow("years and months")
        << c << "15.06.2026-10.02.2024" << 4 << neg << "2 years234 4 months234"
        << "";
    QTest::newRow("days of a year") << c << "01.01.2024-01.01.2023" << 3 << neg << "365 days5"
                                    << "";
    QTest::newRow("start after end") << c << "01.01.2023-02.01.2023" << 1 << neg << neg << "";
    QTest::newRow("start after end, no text") << c << "01.01.2023-02.01.2023" << 1 << ""
                                              << ""
                                              << "";
    QTest::newRow("empty start") << c << "05.03.2024-" << 1 << neg << ""
                                 << "";
    QTest::newRow("empty end") << c << "-05.03.2024" << 1 << neg << ""
                               << "Invalid expression: \"-05.03.2024\"";
    QTest::newRow("reference left") << c << "[Due]-05.03.2024" << 1 << neg << ""
                                    << "Superfluous square brackets: \"[Due]-05.03.2024\"";
    QTest::newRow("slash dates") << "en_US"
                                 << "03/15/2024-02/10/2024" << 1 << neg << "1 months1 5 days5"
                                 << "";
    QTest::newRow("hyphen dates") << "sv_SE"
                                  << "2024-03-15-2024-02-10" << 1 << neg << "1 months1 5 days5"
                                  << "";
    QTest::newRow("hyphen dates, start after end")
        << "sv_SE"
        << "2024-02-10-2024-03-15" << 1 << neg << neg << "";
    QTest::newRow("hyphen dates, empty end") << "sv_SE"
                                             << "-2024-03-05" << 1 << neg << ""
                                             << "Invalid expression: \"-2024-03-05\"";
}

void tst_CalcPeriod::period()
{
    QFETCH(QString, locale);
    QFETCH(QString, expression);
    QFETCH(int, display);
    QFETCH(QString, negative);
    QFETCH(QString, message);
    const usefulFunctions uf(nullptr, QLocale(locale));

    bool error = false;
    QStringList errors;
    const QString context = QStringLiteral(" (Contracts, Term, record 3)");
    QTEST(uf.CalcPeriod(QStringLiteral("xx"), expression, Enums::PeriodDisplay(display), negative,
                        &error, &errors, context),
          "result");
    QCOMPARE(error, !message.isEmpty());
    QCOMPARE(errors, message.isEmpty() ? QStringList() : QStringList(message + context));
}

void tst_CalcPeriod::words_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    QTest::addColumn<qlonglong>("days");
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("text");

    QTest::newRow("all parts") << 1 << 2 << 5LL << 1 << "1 years1 2 months234 5 days5";
    QTest::newRow("zero parts left out") << 0 << 0 << 21LL << 1 << "21 days1";
    QTest::newRow("all zero") << 0 << 0 << 0LL << 1 << "";
    QTest::newRow("years and months") << 2 << 1 << 9LL << 4 << "2 years234 1 months1";
    QTest::newRow("years, also zero") << 0 << 3 << 9LL << 2 << "0 years0";
    QTest::newRow("days, also zero") << 0 << 0 << 0LL << 3 << "0 days0";
    QTest::newRow("teens take form 5") << 11 << 0 << 112LL << 1 << "11 years5 112 days5";
}

void tst_CalcPeriod::words()
{
    QFETCH(int, years);
    QFETCH(int, months);
    QFETCH(qlonglong, days);
    QFETCH(int, display);
    TextFunc words;
    QTEST(words.PeriodStr(QStringLiteral("xx"), years, months, days, Enums::PeriodDisplay(display)),
          "text");
}

void tst_CalcPeriod::englishWords_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");

    QTest::newRow("month and days") << "15.03.2024-10.02.2024"
                                    << "1 month 5 days";
    QTest::newRow("borrowed month") << "03.05.2025-10.05.2024"
                                    << "11 months 24 days";
    QTest::newRow("one of each") << "11.03.2025-10.02.2024"
                                 << "1 year 1 month 1 day";
}

// The words of the English language file.
void tst_CalcPeriod::englishWords()
{
    Q_INIT_RESOURCE(tirn);
    QFETCH(QString, expression);
    Translator translator(QStringLiteral("en"));
    translator.LoadLanguages();
    const usefulFunctions uf(nullptr, QLocale::c());

    bool error = false;
    QStringList errors;
    QTEST(uf.CalcPeriod(QStringLiteral("en"), expression, Enums::PD_YMD, QString(), &error, &errors,
                        QString()),
          "text");
    QVERIFY(!error);
}

QTEST_GUILESS_MAIN(tst_CalcPeriod)
#include "tst_calcperiod.moc"
