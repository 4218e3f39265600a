#include "formulas/datetyping.h"

#include <QTest>

class tst_DateTyping : public QObject
{
    Q_OBJECT
private slots:
    void editFormat_data();
    void editFormat();
    void read_data();
    void read();
    void typed_data();
    void typed();
};

void tst_DateTyping::editFormat_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("mask");
    QTest::newRow("day first") << "dd.MM.yyyy"
                               << "dd.MM.yyyy"
                               << "99.99.9999;_";
    QTest::newRow("short parts widened") << "d/M/yy"
                                         << "dd/MM/yyyy"
                                         << "99/99/9999;_";
    QTest::newRow("year first") << "yyyy-MM-dd"
                                << "yyyy-MM-dd"
                                << "9999-99-99;_";
    // A separator that is a mask character stays a plain character.
    QTest::newRow("mask character as separator") << "dd\\MM\\yyyy"
                                                 << "dd\\MM\\yyyy"
                                                 << "99\\\\99\\\\9999;_";
}

void tst_DateTyping::editFormat()
{
    QFETCH(QString, display);
    QFETCH(QString, edit);
    QFETCH(QString, mask);
    QCOMPARE(dateTyping::EditFormat(display), edit);
    QCOMPARE(dateTyping::InputMask(edit), mask);
}

void tst_DateTyping::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");
    const QString dots = QStringLiteral("dd.MM.yyyy");
    QTest::newRow("whole date") << "05.06.2026" << dots << QDate(2026, 6, 5);
    QTest::newRow("leap day") << "29.02.2024" << dots << QDate(2024, 2, 29);
    QTest::newRow("first year") << "01.01.0001" << dots << QDate(1, 1, 1);
    QTest::newRow("month first") << "06/05/2026"
                                 << "MM/dd/yyyy" << QDate(2026, 6, 5);
    QTest::newRow("year first") << "2026-06-05"
                                << "yyyy-MM-dd" << QDate(2026, 6, 5);
    QTest::newRow("one-digit day and month") << "5_.6_.2026" << dots << QDate(2026, 6, 5);
    QTest::newRow("day after a blank") << "_5.06.2026" << dots << QDate(2026, 6, 5);
    // Never another date in place of one that does not exist.
    QTest::newRow("31 February") << "31.02.2026" << dots << QDate();
    QTest::newRow("29 February of a common year") << "29.02.2026" << dots << QDate();
    QTest::newRow("month 13") << "05.13.2026" << dots << QDate();
    QTest::newRow("day 0") << "00.06.2026" << dots << QDate();
    QTest::newRow("year 0") << "05.06.0000" << dots << QDate();
    QTest::newRow("year not complete") << "05.06.202_" << dots << QDate();
    QTest::newRow("day missing") << "__.06.2026" << dots << QDate();
    QTest::newRow("nothing typed") << "__.__.____" << dots << QDate();
    QTest::newRow("wrong length") << "5.6.2026" << dots << QDate();
    QTest::newRow("wrong separator") << "05-06-2026" << dots << QDate();
    QTest::newRow("letter") << "0a.06.2026" << dots << QDate();
}

void tst_DateTyping::read()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QCOMPARE(dateTyping::Read(text, format), date);
}

void tst_DateTyping::typed_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const QString dots = QStringLiteral("dd.MM.yyyy");
    QTest::newRow("as shown") << "05.06.2026" << dots << "05.06.2026";
    QTest::newRow("digits only") << "05062026" << dots << "05.06.2026";
    QTest::newRow("one-digit parts") << "5.6.2026" << dots << "05.06.2026";
    QTest::newRow("year first") << "2026-6-05"
                                << "yyyy-MM-dd"
                                << "2026-06-05";
    // Kept as typed: whether it exists is for the reading.
    QTest::newRow("31 February") << "31.02.2026" << dots << "31.02.2026";
    QTest::newRow("year not complete") << "05.06.202" << dots << "";
    QTest::newRow("one part") << "06" << dots << "";
    QTest::newRow("too many digits") << "050620261" << dots << "";
    QTest::newRow("part too long") << "005.6.2026" << dots << "";
    QTest::newRow("empty part") << "05..2026" << dots << "";
    QTest::newRow("other separator") << "05/06/2026" << dots << "";
    QTest::newRow("letter") << "o5.06.2026" << dots << "";
}

void tst_DateTyping::typed()
{
    QFETCH(QString, keys);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(dateTyping::Typed(keys, format), text);
}

QTEST_APPLESS_MAIN(tst_DateTyping)
#include "tst_datetyping.moc"
