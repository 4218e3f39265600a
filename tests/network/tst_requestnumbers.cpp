#include "network/requestnumbers.h"

#include <QTest>

class tst_RequestNumbers : public QObject
{
    Q_OBJECT
private slots:
    void numbersRunOneTo255();
    void ahead_data();
    void ahead();
    void eachAnswerOncePerNumber();
};

void tst_RequestNumbers::numbersRunOneTo255()
{
    requestNumbers numbers;
    QCOMPARE(int(numbers.Current()), 0);
    for (int expected = 1; expected <= 255; ++expected)
        QCOMPARE(int(numbers.Next()), expected);
    QCOMPARE(int(numbers.Next()), 1);
    QCOMPARE(int(numbers.Current()), 1);
}

void tst_RequestNumbers::ahead_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("awaited");
    QTest::addColumn<bool>("ahead");
    QTest::newRow("next one") << 6 << 5 << true;
    QTest::newRow("older") << 4 << 5 << false;
    QTest::newRow("the awaited") << 5 << 5 << false;
    QTest::newRow("no request awaited") << 9 << 0 << false;
    QTest::newRow("packet of no request") << 0 << 5 << false;
    QTest::newRow("late from before the wrap") << 254 << 2 << false;
    QTest::newRow("255 before the wrap") << 255 << 2 << false;
    QTest::newRow("after the wrap") << 1 << 255 << true;
    QTest::newRow("255 after 254") << 255 << 254 << true;
    QTest::newRow("half the ring ahead") << 128 << 1 << true;
    QTest::newRow("more than half ahead is older") << 129 << 1 << false;
}

void tst_RequestNumbers::ahead()
{
    QFETCH(int, number);
    QFETCH(int, awaited);
    QFETCH(bool, ahead);
    QCOMPARE(requestNumbers::IsAhead(quint8(number), quint8(awaited)), ahead);
}

void tst_RequestNumbers::eachAnswerOncePerNumber()
{
    requestNumbers numbers;
    const quint8 first = numbers.Next();
    QVERIFY(numbers.FirstDelivery(first, 4));
    QVERIFY(!numbers.FirstDelivery(first, 4));
    // Another code under the same number is another answer.
    QVERIFY(numbers.FirstDelivery(first, -100));
    QVERIFY(numbers.FirstDelivery(0, 3));
    QVERIFY(numbers.FirstDelivery(0, 3));

    // Other requests in between do not free the number; taking it again does.
    for (int i = 0; i < 254; ++i) {
        const quint8 number = numbers.Next();
        QVERIFY(numbers.FirstDelivery(number, 5));
        QVERIFY(!numbers.FirstDelivery(first, 4));
    }
    QCOMPARE(numbers.Next(), first);
    QVERIFY(numbers.FirstDelivery(first, 4));
}

QTEST_GUILESS_MAIN(tst_RequestNumbers)
#include "tst_requestnumbers.moc"
