#include "engine/exactsum.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

// The exact sum: rounded once, whatever the order of its values.
class tst_ExactSum : public QObject
{
    Q_OBJECT
private slots:
    void sumOfValues_data();
    void sumOfValues();
    void wholeNumbersBeyondDoubles();
    void infinities();
};

namespace {
std::vector<double> repeated(double value, int count)
{
    return std::vector<double>(size_t(count), value);
}

double sumOf(const std::vector<double> &values)
{
    exactSum sum;
    for (const double value : values)
        sum.add(value);
    return sum.value();
}
} // namespace

void tst_ExactSum::sumOfValues_data()
{
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<double>("expected");

    QTest::newRow("none") << std::vector<double>{} << 0.0;
    QTest::newRow("a large value cancelled") << std::vector<double>{1e16, 1, -1e16} << 1.0;
    QTest::newRow("tenths, which no double holds") << repeated(0.1, 10) << 1.0;
    QTest::newRow("a small value between large ones")
        << std::vector<double>{1e15, 0.3, -1e15, 0.3} << 0.6;
    QTest::newRow("many tenths") << repeated(0.1, 5000) << 500.0;
    QTest::newRow("negative cents") << repeated(-0.01, 1000) << -10.0;
    // Each addend alone is below half a unit of 1; together they round up.
    QTest::newRow("rounding over several parts")
        << std::vector<double>{1.0, 1e-16, 1e-16} << 1.0000000000000002;
    QTest::newRow("half-way, decided by a lower part")
        << std::vector<double>{1.0, std::ldexp(1.0, -53), std::ldexp(1.0, -105)}
        << 1.0000000000000002;
    QTest::newRow("half-way, to even") << std::vector<double>{1.0, std::ldexp(1.0, -53)} << 1.0;
}

void tst_ExactSum::sumOfValues()
{
    QFETCH(std::vector<double>, values);
    QFETCH(double, expected);
    QCOMPARE(sumOf(values), expected);
    // Any order gives the same bits.
    QRandomGenerator random(29);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(values.begin(), values.end(), random);
        QCOMPARE(sumOf(values), expected);
    }
    std::sort(values.begin(), values.end());
    QCOMPARE(sumOf(values), expected);
    std::reverse(values.begin(), values.end());
    QCOMPARE(sumOf(values), expected);
}

void tst_ExactSum::wholeNumbersBeyondDoubles()
{
    exactSum sum;
    sum.add(qint64(1) << 62);
    sum.add(qint64(1));
    sum.add(-(qint64(1) << 62));
    QCOMPARE(sum.value(), 1.0);

    exactSum mixed;
    mixed.add(qint64(9007199254740993)); // 2^53 + 1, no double
    mixed.add(-9007199254740992.0);
    QCOMPARE(mixed.value(), 1.0);
}

void tst_ExactSum::infinities()
{
    const double infinity = std::numeric_limits<double>::infinity();
    QCOMPARE(sumOf({1, infinity, 2}), infinity);
    QCOMPARE(sumOf({-infinity, 5}), -infinity);
    QVERIFY(std::isnan(sumOf({infinity, 1, -infinity})));
    QCOMPARE(sumOf({1e308, 1e308}), infinity);
}

QTEST_APPLESS_MAIN(tst_ExactSum)
#include "tst_exactsum.moc"
