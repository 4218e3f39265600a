#include "network/netpace.h"

#include <QTest>

class tst_NetPace : public QObject
{
    Q_OBJECT
private slots:
    void startingPace();
    void averagedTimeUnit_data();
    void averagedTimeUnit();
    void pauseFollowsResendRequests();
};

void tst_NetPace::startingPace()
{
    const netPace pace;
    QCOMPARE(int(pace.Pause()), 16);
    QCOMPARE(int(pace.TimeUnit()), 100);
}

void tst_NetPace::averagedTimeUnit_data()
{
    QTest::addColumn<QList<qint64>>("responses");
    QTest::addColumn<int>("unit");
    QTest::newRow("one response") << QList<qint64>{20} << 60;
    QTest::newRow("integer division") << QList<qint64>{1} << 50;
    QTest::newRow("never below 3") << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0} << 3;
    QTest::newRow("clock went back") << QList<qint64>{-500} << 50;
    QTest::newRow("long response is clamped") << QList<qint64>{600} << 255;
    QTest::newRow("clamped, not cut") << QList<qint64>{700, 700} << 255;
    QTest::newRow("recovers") << QList<qint64>{100000, 1} << 128;
}

void tst_NetPace::averagedTimeUnit()
{
    QFETCH(QList<qint64>, responses);
    QFETCH(int, unit);
    netPace pace;
    for (const qint64 response : responses)
        pace.Average(response);
    QCOMPARE(int(pace.TimeUnit()), unit);
}

void tst_NetPace::pauseFollowsResendRequests()
{
    netPace pace;
    pace.ResendAsked();
    QCOMPARE(int(pace.Pause()), 32);
    // Above 31 it stays while requests come.
    pace.ResendAsked();
    QCOMPARE(int(pace.Pause()), 32);
    for (int i = 0; i < 20; ++i)
        pace.GoodPacket();
    QCOMPARE(int(pace.Pause()), 32);
    pace.GoodPacket();
    QCOMPARE(int(pace.Pause()), 16);
    // A resend request starts the run of good packets afresh.
    for (int i = 0; i < 20; ++i)
        pace.GoodPacket();
    pace.ResendAsked();
    QCOMPARE(int(pace.Pause()), 32);
    for (int i = 0; i < 21 * 10; ++i)
        pace.GoodPacket();
    QCOMPARE(int(pace.Pause()), 1);
}

QTEST_GUILESS_MAIN(tst_NetPace)
#include "tst_netpace.moc"
