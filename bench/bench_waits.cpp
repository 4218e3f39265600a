// Times the network worker's waits against the stand-in server: how long each kind of lost
// or unanswered request takes to end, against the schedule its parameters give. The tests
// check what ends and how often it is tried; the times are measured here.
#include "benchmeasure.h"
#include "network/dtlsassociation.h"
#include "echohandler.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "workerharness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUdpSocket>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// A bound UDP port that reads nothing: a peer there never completes a handshake.
struct silentPort
{
    silentPort() { socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    quint16 Port() const { return socket.localPort(); }
    QUdpSocket socket;
};

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class stage
{
public:
    stage()
    {
        manager = std::make_unique<standinManager>(DtlsAssociation::DefaultPreSharedKey());
        manager->SetHandler(&handler);
        QFile structure(QStringLiteral(TIRN_TEST_DATA "/network/structure.json"));
        if (structure.open(QIODevice::ReadOnly))
            manager->SetStructure(structure.readAll());
        manager->SetLifetime(600000);
        relay = std::make_unique<standinRelay>(manager.get(),
                                               DtlsAssociation::DefaultPreSharedKey());
        relay->SetLifetime(600000);
        started = manager->Start() && relay->Start();
    }

    netWorkerParams params() const { return workerHarness::FastParams(relay->HelloPort()); }

    bool logIn(workerHarness &harness)
    {
        harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
        return waitFor([&] { return !harness.WithCode(Enums::RC_Login).isEmpty(); }, 5000);
    }

    echoHandler handler;
    std::unique_ptr<standinManager> manager;
    std::unique_ptr<standinRelay> relay;
    bool started = false;
};

// Milliseconds from the start of the work to the worker's time-out, or -1 without one.
double timeToTimeout(workerHarness &harness, const std::function<void()> &start)
{
    QElapsedTimer clock;
    clock.start();
    start();
    if (!waitFor([&] { return !harness.timeouts.isEmpty(); }, 60000))
        return -1;
    return clock.elapsed();
}

struct bounds
{
    // The shortest time the schedule allows, and the longest a quiet machine should take.
    double least = 0;
    double most = 0;
};

struct row
{
    const char *name;
    // Milliseconds to the time-out (-1 without one); sets the bounds of its schedule.
    std::function<double(bounds &)> run;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runs = benchSupport::runsOption(QStringLiteral("3"));
    benchSupport::readOptions(parser, app,
                              QStringLiteral("The network worker's waits against their schedule"),
                              {runs});
    const int count = benchSupport::atLeast(parser, runs, 1);

    const QList<row> rows{
        {"no relay answer",
         [](bounds &b) {
             b = {300 * 0.95, 300 + 500};
             silentPort silent;
             netWorkerParams fast = workerHarness::FastParams(silent.Port());
             fast.relayWaitMs = 300;
             workerHarness harness(fast);
             return timeToTimeout(harness, [&] {
                 harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
             });
         }},
        {"missing piece",
         [](bounds &b) {
             stage s;
             workerHarness harness(s.params());
             b = {double(s.params().requestWaitMs), s.params().requestWaitMs + 2000.0};
             if (!s.started || !s.logIn(harness))
                 return -1.0;
             standinFaults faults;
             faults.dropPieces = {2};
             faults.ignoreResendRequests = true;
             s.manager->SetFaults(faults);
             return timeToTimeout(harness,
                                  [&] { harness.Request(Enums::RC_List, "big 8000"); });
         }},
        {"unconfirmed request",
         [](bounds &b) {
             stage s;
             netWorkerParams quiet = s.params();
             // No heartbeat answer changes the time unit while the request waits.
             quiet.heartbeatMs = 60000;
             workerHarness harness(quiet);
             if (!s.started || !s.logIn(harness))
                 return -1.0;
             standinFaults faults;
             faults.withholdConfirmations = true;
             s.manager->SetFaults(faults);
             const double ms =
                 timeToTimeout(harness, [&] { harness.Request(Enums::RC_List, "mute"); });
             // The request's wait, two resends after two time units each, then seven of four.
             const double unit = s.manager->LastTimeUnit();
             const double expected = quiet.requestWaitMs + 2 * 2 * unit + 7 * 4 * unit;
             b = {expected * 0.95, expected + 1500};
             return ms;
         }},
        // Every repeat is confirmed again and waits the longer wait; a confirmation that comes
        // late shortens its cycle a little.
        {"confirmed, never answered",
         [](bounds &b) {
             b = {10 * 300 * 0.85, 10 * 300 + 2000};
             stage s;
             netWorkerParams fast = s.params();
             fast.requestWaitMs = 100;
             fast.confirmedWaitMs = 300;
             workerHarness harness(fast);
             if (!s.started || !s.logIn(harness))
                 return -1.0;
             return timeToTimeout(harness, [&] { harness.Request(Enums::RC_List, "mute"); });
         }},
        {"silent heartbeats",
         [](bounds &b) {
             b = {6 * 50, 6 * 50 + 1500};
             stage s;
             netWorkerParams fast = s.params();
             fast.heartbeatMs = 50;
             standinFaults faults;
             faults.silentHeartbeats = true;
             s.manager->SetFaults(faults);
             workerHarness harness(fast);
             if (!s.started)
                 return -1.0;
             return timeToTimeout(harness, [&] { s.logIn(harness); });
         }},
    };

    std::printf("%-28s %10s %10s %10s  %s\n", "", "least ms", "median ms", "most ms", "");
    bool ok = true;
    for (const row &r : rows) {
        bounds b;
        QVector<double> times;
        for (int i = 0; i < count; ++i) {
            const double ms = r.run(b);
            if (ms < 0) {
                std::fprintf(stderr, "%s: no time-out\n", r.name);
                return 1;
            }
            times << ms;
        }
        const double median = benchSupport::median(times);
        const bool met = median >= b.least && median <= b.most;
        ok = ok && met;
        std::printf("%-28s %10.0f %10.0f %10.0f  %s\n", r.name, b.least, median, b.most,
                    met ? "met" : "NOT met");
    }
    return ok ? 0 : 2;
}
