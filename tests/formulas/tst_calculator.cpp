#include "formulas/datetext.h"
#include "formulas/numbertext.h"
#include "formulas/usefulfunctions.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// Formulas as the callers hand them over: references already replaced by values.
class tst_Calculator : public QObject
{
    Q_OBJECT
private slots:
    void formula_data();
    void formula();
    void errorFlagIsNeverCleared();
    void flatExpression_data();
    void flatExpression();
    void datesFollowTheFormat();
    void manyDistinctDates();
    void numbersWrittenAsQtWritesThem();
    void numbersReadAsQtReadsThem();
    void datesWrittenAsQtWritesThem();
};

namespace {

const QString Context = QStringLiteral(" (Goods, Total, record 7)");

void addColumns()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
}

// "C" has no numeric date format of its own, so dates are dd.MM.yyyy there.
void row(const char *name, const QString &formula, int decimals, const QString &result,
         const QString &message = QString(), const QString &locale = QStringLiteral("C"))
{
    QTest::newRow(name) << locale << formula << decimals << result << message;
}

using Evaluation = QString (usefulFunctions::*)(const QString &, int, bool *, QStringList *,
                                                const QString &) const;

// The result, and the one message (with the context) when a message is expected.
void verify(Evaluation evaluate)
{
    QFETCH(QString, locale);
    QFETCH(QString, formula);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    QFETCH(QString, message);
    const usefulFunctions uf(nullptr, QLocale(locale));

    bool error = false;
    QStringList errors;
    QCOMPARE((uf.*evaluate)(formula, decimals, &error, &errors, Context), result);
    QCOMPARE(error, !message.isEmpty());
    QCOMPARE(errors, message.isEmpty() ? QStringList() : QStringList(message + Context));
}

} // namespace

void tst_Calculator::formula_data()
{
    addColumns();
    row("precedence", "2+3*4", 2, "14.00");
    row("parentheses", "(2+3)*4", 2, "20.00");
    row("nested parentheses", "((1+2)*(3+4))/7", 2, "3.00");
    row("quotient", "10/4", 2, "2.50");
    row("no decimals", "2+3*4", 0, "14");
    row("rounded step, 2 decimals", "1/3*3", 2, "1.00");
    row("rounded step, 9 decimals", "1/3*3", 9, "0.999999999");
    row("spaces", " 2 + 3 * 4 ", 2, "14.00");
    row("double minus", "5--3", 2, "8.00");
    row("negative factor", "5-2*-3", 2, "11.00");
    row("leading minus", "-2*3+1", 2, "-5.00");
    row("plus as a sign", "2*+3", 2, "6.00");
    row("plus after minus", "5-+3", 2, "2.00");
    row("time in a product", "12:30*2", 2, "0.00");
    row("difference rounding to zero", "0-0.001", 2, "0.00");
    row("difference rounding to zero, 1", "1-1.004", 2, "0.00");
    row("product rounding to zero", "-0.001*1", 2, "0.00");
    row("negative rounding to zero, no decimals", "-0.4", 0, "0");
    row("below the step precision, in a group", "(0-0.0000000001)*2", 9, "0.000000000");
    row("power below the step precision", "POW(-0.0001;3)", 9, "0.000000000");
    row("small negative keeps its sign", "0-0.006", 2, "-0.01");

    row("lower-case function", "sqrt(16)", 2, "4.00");
    row("power", "POW(2;10)", 2, "1024.00");
    row("int toward zero", "INT(-3.7)", 2, "-3.00");
    row("int beyond 32 bits", "INT(12345678901.9)", 0, "12345678901");
    row("frac digits", "FRAC(3.05;2)", 2, "5.00");
    row("frac rounds up to 1", "FRAC(2.999;2)", 2, "0.00");
    row("frac of negative", "FRAC(-3.25;2)", 2, "25.00");
    row("frac beyond 32 bits", "FRAC(12345678901.25;2)", 2, "25.00");
    row("frac without digits", "FRAC(3.5;0)", 2, "");
    row("abs of folded signs", "ABS(5--3)", 2, "8.00");
    row("pow of folded signs", "POW(5--3;2)", 2, "64.00");
    row("function in a sum", "1+ABS(2-5)*2", 2, "7.00");
    row("expression as argument", "POW(1+1;2*3)", 2, "64.00");

    row("add month to 31st", "ADDMONTH(31.01.2024;1)", 2, "29.02.2024");
    row("add year to 29 February", "ADDYEAR(29.02.2024;1)", 2, "28.02.2025");
    row("add day over new year", "ADDDAY(31.12.2023;1)", 2, "01.01.2024");
    row("add negative months", "ADDMONTH(31.03.2024;-1)", 2, "29.02.2024");
    row("add day to empty date", "ADDDAY(;1)", 2, "");
    row("date difference", "05.12.2023-01.12.2023", 2, "4.00");
    row("date plus days", "01.12.2023+30", 2, "31.12.2023");
    row("days plus date", "30+01.12.2023", 2, "31.12.2023");
    row("date minus days", "01.01.2024-1", 2, "31.12.2023");
    row("function result in a sum", "ADDDAY(31.12.2023;1)-31.12.2023", 2, "1.00");

    row("time plus minutes", "10:30+15", 2, "10:45");
    row("time over midnight", "23:50+20", 2, "00:10");
    row("time plus time", "10:30+01:15", 2, "11:45");
    row("time minus minutes", "10:30-15", 2, "615.00");
    row("minutes between times", "12:00-10:30", 2, "90.00");
    row("minutes then number", "12:30-12:00+5", 2, "35.00");

    row("division by zero", "7/0", 2, "", "Division by zero: \"7/0\"");
    row("division by zero in argument", "SQRT(1/0)", 2, "", "Division by zero: \"1/0\"");
    row("reference left", "[Price]*2", 2, "", "Superfluous square brackets: \"[Price]*2\"");
    row("missing bracket", "(1+2", 2, "", "Missed round bracket: \"(1+2\"");
    row("dates added", "01.12.2023+05.12.2023", 2, "",
        "Addition of dates: \"01.12.2023+05.12.2023\"");
    row("date from number", "10-01.12.2023", 2, "",
        "Substract date/time from number: \"10-01.12.2023\"");
    row("date from time", "10:00-01.12.2023", 2, "",
        "Substract date/time from number: \"10:00-01.12.2023\"");
    row("unknown function", "FOO(3)", 2, "", "Unknown function: \"FOO\"");
    row("too many arguments", "POW(2;3;4)", 2, "", "Wrong number of arguments: \"POW\"");
    row("too many for one", "SQRT(4;5)", 2, "", "Wrong number of arguments: \"SQRT\"");
    row("semicolon in a group", "(1;2)", 2, "",
        "Wrong number of arguments: \"(1.000000000;2.000000000)\"");
    row("root of negative", "SQRT(-1)", 2, "", "Result out of range: \"SQRT\"");
    row("log of zero", "LN(0)", 2, "", "Result out of range: \"LN\"");
    row("operand missing", "5+", 2, "");
    row("stray bracket", "5)", 2, "");

    row("decimal comma", "2,5*2", 2, "5.00", QString(), "de_DE");
    row("decimal comma alone", "2,5", 2, "2,5", QString(), "de_DE");

    row("slash dates, difference", "12/05/2023-12/01/2023", 2, "4.00", QString(), "en_US");
    row("slash dates, plus days", "12/01/2023+30", 2, "12/31/2023", QString(), "en_US");
    row("slash dates, add month", "ADDMONTH(01/31/2024;1)", 2, "02/29/2024", QString(), "en_US");
    row("slash dates, in a quotient", "(12/31/2023-12/01/2023)/2", 2, "15.00", QString(), "en_US");
    row("hyphen dates, difference", "2023-12-05-2023-12-01", 2, "4.00", QString(), "sv_SE");
    row("hyphen dates, minus days", "2024-01-01-1", 2, "2023-12-31", QString(), "sv_SE");
    row("hyphen dates, add year", "ADDYEAR(2024-02-29;1)", 2, "2025-02-28", QString(), "sv_SE");
    row("hyphen dates added", "2023-12-01+2023-12-05", 2, "",
        "Addition of dates: \"2023-12-01+2023-12-05\"", "sv_SE");
}

void tst_Calculator::formula()
{
    verify(&usefulFunctions::CalcFormulaResult);
}

void tst_Calculator::errorFlagIsNeverCleared()
{
    const usefulFunctions uf(nullptr, QLocale::c());
    bool error = true;
    QStringList errors{QStringLiteral("earlier")};
    QCOMPARE(uf.CalcFormulaResult(QStringLiteral("1+1"), 0, &error, &errors, QString()),
             QStringLiteral("2"));
    QVERIFY(error);
    QCOMPARE(errors, QStringList{QStringLiteral("earlier")});
}

void tst_Calculator::flatExpression_data()
{
    addColumns();
    row("product first", "2+3*4", 2, "14.00");
    row("date difference", "05.12.2023-01.12.2023", 0, "4");
    row("slash date stays whole", "12/01/2023+30", 2, "12/31/2023", QString(), "en_US");
    row("division by zero", "1+7/0", 2, "", "Division by zero: \"1+7/0\"");
}

void tst_Calculator::flatExpression()
{
    verify(&usefulFunctions::ProcessCalc);
}

// Dates read before must not be reused once the format reads the same text differently.
void tst_Calculator::datesFollowTheFormat()
{
    usefulFunctions uf(nullptr, QLocale::c());
    const struct
    {
        const char *format;
        const char *formula;
        const char *result;
    } cases[] = {
        {"MM/dd/yyyy", "ADDDAY(02/28/2023;1)", "03/01/2023"},
        {"dd/MM/yyyy", "ADDDAY(02/28/2023;1)", ""},
        {"dd/MM/yyyy", "ADDDAY(28/02/2024;1)", "29/02/2024"},
        {"MM/dd/yyyy", "ADDDAY(28/02/2024;1)", ""},
        {"MM/dd/yyyy", "ADDDAY(02/29/2023;1)", ""},
        {"MM/dd/yyyy", "ADDDAY(02/29/2024;1)", "03/01/2024"},
        {"dd.MM.yyyy", "05.12.2023-01.12.2023", "4.00"},
        {"MM.dd.yyyy", "05.12.2023-01.12.2023", "120.00"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &c : cases) {
            uf.SetDateFormat(QLatin1String(c.format));
            bool error = false;
            QCOMPARE(uf.CalcFormulaResult(QLatin1String(c.formula), 2, &error, nullptr, QString()),
                     QLatin1String(c.result));
        }
    }
}

// More distinct dates than the calculator keeps, twice over.
void tst_Calculator::manyDistinctDates()
{
    const usefulFunctions uf(nullptr, QLocale::c());
    const QDate first(2020, 1, 1);
    for (int pass = 0; pass < 2; ++pass) {
        for (int d = 0; d < 5000; ++d) {
            const QDate date = first.addDays(d);
            bool error = false;
            const QString formula = date.toString(QStringLiteral("dd.MM.yyyy")) + "+1";
            QCOMPARE(uf.CalcFormulaResult(formula, 2, &error, nullptr, QString()),
                     date.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
        }
    }
}


namespace {
// The same double, -0 and 0 apart, any NaN like any other.
bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

QVector<double> someDoubles()
{
    QVector<double> values{0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           -0.1,
                           12.5,
                           0.005,
                           -0.005,
                           0.125,
                           2.5,
                           -2.5,
                           1.0 / 1024,
                           -1.0 / 1024,
                           3.0 / 1024,
                           1.0 / 3,
                           -2.0 / 3,
                           0.0000000005,
                           0.0000000004999,
                           -0.0000000005,
                           0.0000000015,
                           1e-300,
                           -1e-300,
                           4.9e-324,
                           999999999.4999999,
                           999999999.5,
                           999999999.9999999,
                           999999999.99999999,
                           1e9,
                           -1e9,
                           123456789012.345,
                           1e300,
                           9007199254740993.0,
                           std::nan(""),
                           qInf(),
                           -qInf()};
    QRandomGenerator random(75);
    for (int i = 0; i < 2500; ++i) {
        values << (i % 977) * 1.25 << i * 0.01 << -i * 0.001 << (i - 10000) / 7.0;
        values << (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-12, 12));
        const quint64 bits = random.generate64();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values << any;
    }
    return values;
}
} // namespace

// The calculator's numbers are written as Qt writes them: halves away from zero, values that
// round to zero, tiny, huge and odd ones alike, with every count of decimals.
void tst_Calculator::numbersWrittenAsQtWritesThem()
{
    const QVector<double> values = someDoubles();
    for (const double value : values) {
        for (const int decimals : {0, 1, 2, 3, 5, 8, 9, 10, 17})
            QCOMPARE(numberText::Fixed(value, decimals), QString::number(value, 'f', decimals));
    }
    for (const qint64 whole :
         {qint64(0), qint64(7), qint64(-1), qint64(1000000000), qint64(-2460736),
          std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()})
        QCOMPARE(numberText::Whole(whole), QString::number(whole));
}

// Texts are read as Qt reads them: the same value and the same answer whether it is a number.
void tst_Calculator::numbersReadAsQtReadsThem()
{
    QStringList texts{"",        "-",        "0",         "-0",       "0.0",       "-0.000",
                      "00",      "007",      "07.5",      "0.5",      ".5",        "5.",
                      "-.5",     "+1",       "1e5",       "1E-3",     " 1",        "1 ",
                      "1,5",     "1.2.3",    "--1",       "1-",       "inf",       "nan",
                      "1.5e",    "0x10",     "12.500000000",          "999999999999999",
                      "9999999999999999",    "0.123456789012345",     "0.1234567890123456",
                      "123456789.123456",    "-123456.789",           "1.000000000000001",
                      "\u0663",  "１",       "3.14abc",   "2.5 ",     "\t2"};
    for (const double value : someDoubles()) {
        for (const int decimals : {0, 2, 9})
            texts << QString::number(value, 'f', decimals);
        texts << QString::number(value, 'g', 17) << QString::number(value);
    }
    for (const QString &text : qAsConst(texts)) {
        bool ours = false;
        bool qts = false;
        const double read = numberText::Read(text, &ours);
        const double expected = text.toDouble(&qts);
        QVERIFY2(ours == qts && sameDouble(read, expected), qPrintable(text));
    }
}

// Dates are written as Qt writes them: the numeric formats on the quick road, and whatever
// else (names, quotes, odd repeats, time letters, years outside 1 to 9999) through Qt.
void tst_Calculator::datesWrittenAsQtWritesThem()
{
    const QStringList formats{"dd.MM.yyyy",  "d.M.yy",     "MM/dd/yyyy", "yyyy-MM-dd",
                              "d/M",         "yy",         "yyyy",       "dd MM yyyy",
                              "d, M; yy!",   "",           "yyy",        "yyyyy",
                              "ddd",         "dddd",       "MMM",        "d MMMM yyyy",
                              "ddddd",       "'d'd",       "d'.'M",      "dd.MM.yyyy hh:mm",
                              "ap d",        "dd.MM.yyyy\u00e4",        "d-M-y",
                              "dd.MM.yyyy t"};
    QVector<QDate> dates{QDate(), QDate(1, 1, 1), QDate(9, 2, 3), QDate(99, 12, 31),
                         QDate(999, 7, 4), QDate(9999, 12, 31), QDate(10000, 1, 1),
                         QDate(-1, 5, 6), QDate(-2024, 2, 29), QDate(2024, 2, 29)};
    for (QDate day(1899, 12, 25); day < QDate(2101, 1, 8); day = day.addDays(13))
        dates << day;
    for (const QString &format : formats) {
        for (const QDate &date : qAsConst(dates))
            QCOMPARE(dateText::Format(date, format), date.toString(format));
    }
}

QTEST_GUILESS_MAIN(tst_Calculator)
#include "tst_calculator.moc"
