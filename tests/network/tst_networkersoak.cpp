#include "core/enums.h"
#include "echohandler.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "workerharness.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {
constexpr int Requests = 10000;
// Every this many requests the answer needs many pieces.
constexpr int BigEvery = 100;
constexpr int DeadlineMs = 480000;

QByteArray requestText(int i)
{
    return i % BigEvery == 0 ? QByteArray("big 3000") : "r" + QByteArray::number(i);
}
} // namespace

// Many requests over a connection that loses datagrams at random: every request must get its
// own answer, once, and the connection must hold.
class tst_NetWorkerSoak : public QObject
{
    Q_OBJECT
private slots:
    void lossyConnection();
};

void tst_NetWorkerSoak::lossyConnection()
{
    echoHandler handler;
    standinManager manager(DtlsAssociation::DefaultPreSharedKey());
    manager.SetHandler(&handler);
    manager.SetLifetime(DeadlineMs + 30000);
    QVERIFY(manager.Start());
    standinRelay relay(&manager, DtlsAssociation::DefaultPreSharedKey());
    relay.SetLifetime(DeadlineMs + 30000);
    QVERIFY(relay.Start());

    // A lost datagram is sent again after a short wait, so that the run stays short. The later
    // tries of the same request are timed by the line's measured time unit: late heartbeat
    // answers make it long, so that a stand-in held up for seconds on a loaded machine is
    // waited for instead of given up on after a tenth of a second.
    netWorkerParams params = workerHarness::FastParams(relay.HelloPort());
    params.requestWaitMs = 25;
    params.confirmedWaitMs = 25;
    params.heartbeatMs = 1000;
    standinFaults faults;
    faults.heartbeatDelayMs = 150;
    manager.SetFaults(faults);
    workerHarness harness(params);
    harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    QVERIFY(harness.WaitForPackets(1, 30000));
    QCOMPARE(int(harness.packets.first().EffectiveCode()), int(Enums::RC_Login));
    // Each answered heartbeat brings the measured unit halfway to the late answers' time.
    QTRY_VERIFY_WITH_TIMEOUT(manager.Heartbeats() >= 6, 60000);
    QVERIFY(harness.timeouts.isEmpty());

    faults.dropPercent = 5;
    manager.SetFaults(faults);

    // Each answer sends the next request; a wrong answer ends the run at once.
    int sent = 0;
    QString failure;
    QEventLoop loop;
    const auto next = [&] {
        if (sent == Requests) {
            loop.quit();
            return;
        }
        harness.Request(Enums::RC_List, requestText(sent++));
    };
    harness.onPacket = [&](const packetUdp &p) {
        const QByteArray expected = echoHandler::Expected(Enums::RC_List, requestText(sent - 1));
        if (p.EffectiveCode() != Enums::RC_List || p.Payload != expected) {
            failure = QStringLiteral("request %1: code %2, %3 bytes")
                          .arg(sent - 1)
                          .arg(p.EffectiveCode())
                          .arg(p.Payload.size());
            loop.quit();
            return;
        }
        next();
    };
    // A lost connection ends the run too.
    QTimer watch;
    connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!harness.timeouts.isEmpty())
            loop.quit();
    });
    watch.start(100);
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(DeadlineMs);
    QElapsedTimer clock;
    clock.start();
    next();
    loop.exec();
    harness.onPacket = nullptr;

    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(harness.timeouts.isEmpty(), qPrintable(harness.timeouts.join(QLatin1Char('|'))));
    QCOMPARE(harness.packets.size(), Requests + 1);
    QVERIFY(manager.ResendRequestsReceived() > 0);
    qInfo("%d requests in %lld ms, %d resend requests", Requests, clock.elapsed(),
          manager.ResendRequestsReceived());
}

QTEST_GUILESS_MAIN(tst_NetWorkerSoak)
#include "tst_networkersoak.moc"
