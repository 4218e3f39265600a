#include "formulas/usefulfunctions.h"

#include <QDate>
#include <QTest>

// Every case names its locale: the machine's own never plays a part.
class tst_DateFormats : public QObject
{
    Q_OBJECT
private slots:
    void formatsFromLocale_data();
    void formatsFromLocale();
    void iniRoundTrip_data();
    void iniRoundTrip();
    void emptyIniValueKeepsFormat();
    void dateHint_data();
    void dateHint();
    void timeHint_data();
    void timeHint();
    void instancePointerFollowsLifetime();
};

void tst_DateFormats::formatsFromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("parsing");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("dayMonth");

    QTest::newRow("month first, short year") << "en_US"
                                             << "M/d/yy"
                                             << "MM/dd/yyyy"
                                             << "MM\\dd\\yyyy"
                                             << "/"
                                             << "MM/dd";
    QTest::newRow("day first, short year") << "de_DE"
                                           << "dd.MM.yy"
                                           << "dd.MM.yyyy"
                                           << "dd.MM.yyyy"
                                           << "."
                                           << "dd.MM";
    QTest::newRow("day first") << "ru_RU"
                               << "dd.MM.yyyy"
                               << "dd.MM.yyyy"
                               << "dd.MM.yyyy"
                               << "."
                               << "dd.MM";
    QTest::newRow("year first") << "sv_SE"
                                << "yyyy-MM-dd"
                                << "yyyy-MM-dd"
                                << "yyyy-MM-dd"
                                << "-"
                                << "MM-dd";
    QTest::newRow("month as a name") << "C"
                                     << "d MMM yyyy"
                                     << "dd.MM.yyyy"
                                     << "dd.MM.yyyy"
                                     << "."
                                     << "dd.MM";
}

void tst_DateFormats::formatsFromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, shortFormat);
    const QLocale system(locale);
    QCOMPARE(system.dateFormat(QLocale::ShortFormat), shortFormat);

    const usefulFunctions uf(nullptr, system);
    QTEST(uf.DateFormat(), "display");
    QTEST(uf.DateFormatParse(), "parsing");
    QTEST(uf.DateSeparator(), "separator");
    QTEST(uf.DayMonthFormat(), "dayMonth");
}

void tst_DateFormats::iniRoundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("parsing");

    QTest::newRow("full stop") << "de_DE"
                               << "dd MM yyyy"
                               << "dd.MM.yyyy";
    QTest::newRow("slash") << "en_US"
                           << "MM dd yyyy"
                           << "MM\\dd\\yyyy";
    QTest::newRow("hyphen") << "sv_SE"
                            << "yyyy MM dd"
                            << "yyyy-MM-dd";
}

void tst_DateFormats::iniRoundTrip()
{
    QFETCH(QString, locale);
    QFETCH(QString, ini);
    usefulFunctions writer(nullptr, QLocale(locale));
    const QString display = writer.DateFormat();
    QCOMPARE(writer.GetDateFormatForIni(), ini);

    // The stored text read into a singleton that started with another order.
    usefulFunctions reader(nullptr, QLocale(locale));
    reader.SetDateFormat(QStringLiteral("yyyy MM dd"));
    reader.SetDateFormatFromIni(ini);
    QCOMPARE(reader.DateFormat(), display);
    QTEST(reader.DateFormatParse(), "parsing");
}

void tst_DateFormats::emptyIniValueKeepsFormat()
{
    usefulFunctions uf(nullptr, QLocale(QStringLiteral("de_DE")));
    uf.SetDateFormatFromIni(QString());
    QCOMPARE(uf.DateFormat(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(uf.GetDateHint(QStringLiteral("1.2.24")), QStringLiteral("01.02.2024"));
}

void tst_DateFormats::dateHint_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");

    const int year = QDate::currentDate().year();
    const QString thisYear = QString::number(year);
    QTest::newRow("short year, this century") << "de_DE"
                                              << "1.2.24"
                                              << "01.02.2024";
    QTest::newRow("short year, last century") << "de_DE"
                                              << "1.2.74"
                                              << "01.02.1974";
    QTest::newRow("short year 49") << "de_DE"
                                   << "1.2.49"
                                   << "01.02.2049";
    QTest::newRow("short year 50") << "de_DE"
                                   << "1.2.50"
                                   << "01.02.1950";
    QTest::newRow("full year") << "de_DE"
                               << "5.11.1987"
                               << "05.11.1987";
    QTest::newRow("six digits") << "de_DE"
                                << "010224"
                                << "01.02.2024";
    QTest::newRow("four digits") << "de_DE"
                                 << "0102"
                                 << "01.02." + thisYear;
    QTest::newRow("day and month with space") << "de_DE"
                                              << "1 2"
                                              << "01.02." + thisYear;
    QTest::newRow("29 February without year")
        << "de_DE"
        << "29.02" << (QDate::isLeapYear(year) ? "29.02." + thisYear : "?");
    QTest::newRow("no such day") << "de_DE"
                                 << "31.02.2024"
                                 << "?";
    QTest::newRow("not a date") << "de_DE"
                                << "abc"
                                << "?";
    QTest::newRow("empty") << "de_DE"
                           << ""
                           << "";
    QTest::newRow("month first") << "en_US"
                                 << "2/1/24"
                                 << "02/01/2024";
    QTest::newRow("month first, hyphens") << "en_US"
                                          << "02-01-2024"
                                          << "02/01/2024";
    QTest::newRow("year first") << "sv_SE"
                                << "24-02-01"
                                << "2024-02-01";
    QTest::newRow("year first, full year") << "sv_SE"
                                           << "2024.2.1"
                                           << "2024-02-01";
}

void tst_DateFormats::dateHint()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    const usefulFunctions uf(nullptr, QLocale(locale));
    QTEST(uf.GetDateHint(typed), "hint");
}

void tst_DateFormats::timeHint_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one-digit hour") << "9:30"
                                    << "0930"
                                    << "09:30";
    QTest::newRow("two-digit hour") << "21:05"
                                    << "2105"
                                    << "21:05";
    QTest::newRow("space, one-digit minute") << "9 5"
                                             << "0905"
                                             << "09:05";
    QTest::newRow("hour 25") << "25:00"
                             << "?"
                             << "?";
    QTest::newRow("minute 60") << "10:60"
                               << "?"
                               << "?";
    QTest::newRow("empty") << ""
                           << "?"
                           << "?";
}

void tst_DateFormats::timeHint()
{
    QFETCH(QString, typed);
    const usefulFunctions uf(nullptr, QLocale::c());
    QTEST(uf.GetTimeHint(typed, true), "inner");
    QTEST(uf.GetTimeHint(typed, false), "shown");
}

void tst_DateFormats::instancePointerFollowsLifetime()
{
    {
        const usefulFunctions uf(nullptr, QLocale::c());
        QCOMPARE(uSingleton<usefulFunctions>::s_pInstance, &uf);
    }
    QCOMPARE(uSingleton<usefulFunctions>::s_pInstance, nullptr);
}

QTEST_GUILESS_MAIN(tst_DateFormats)
#include "tst_dateformats.moc"
