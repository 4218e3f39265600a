#include "core/enums.h"
#include "core/logger.h"
#include "core/str.h"
#include "echohandler.h"
#include "network/packetudp.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "workerharness.h"

#include <QFile>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <atomic>
#include <memory>

namespace {
enum class Road { Direct, Relay };

// A bound UDP port that reads nothing: a peer there never completes a handshake.
struct silentPort
{
    silentPort() { socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    quint16 Port() const { return socket.localPort(); }
    QUdpSocket socket;
};
} // namespace

Q_DECLARE_METATYPE(Road)

class tst_NetWorker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void noRelayAnswerEndsOnce();
    void relayAnswerVersion_data();
    void relayAnswerVersion();
    void loginRoad_data();
    void loginRoad();
    void requestsAnswered_data();
    void requestsAnswered();
    void droppedPiecesAreAskedFor_data();
    void droppedPiecesAreAskedFor();
    void missingPiecesNeverComing();
    void lostPiecesOfRequestAreSentAgain();
    void duplicatesHandedOnOnce_data();
    void duplicatesHandedOnOnce();
    void secondAnswerUnderSameNumber_data();
    void secondAnswerUnderSameNumber();
    void piecesOfTwoPacketsInterleaved();
    void earlierRequestAnsweredLast_data();
    void earlierRequestAnsweredLast();
    void unconfirmedRequestEndsOnSchedule();
    void confirmationRestartsWait();
    void numbersWrapWithoutDisconnect();
    void silentHeartbeatsEndConnection();
    void goodbyeAndFinish_data();
    void goodbyeAndFinish();
    void reloginAfterRefusal_data();
    void reloginAfterRefusal();
    void passwordNeverLogged();

private:
    netWorkerParams params() const { return workerHarness::FastParams(relay->HelloPort()); }
    bool logIn(workerHarness &harness, Road road = Road::Direct);
    static QByteArray datagram(qint8 code, quint8 number, const QByteArray &payload);

    echoHandler handler;
    std::unique_ptr<standinManager> manager;
    std::unique_ptr<standinRelay> relay;
};

void tst_NetWorker::init()
{
    manager = std::make_unique<standinManager>(DtlsAssociation::DefaultPreSharedKey());
    manager->SetHandler(&handler);
    QFile structure(QStringLiteral(TIRN_TEST_DATA "/network/structure.json"));
    QVERIFY(structure.open(QIODevice::ReadOnly));
    manager->SetStructure(structure.readAll());
    manager->SetLifetime(60000);
    QVERIFY(manager->Start());
    relay = std::make_unique<standinRelay>(manager.get(), DtlsAssociation::DefaultPreSharedKey());
    relay->SetLifetime(60000);
    QVERIFY(relay->Start());
}

void tst_NetWorker::cleanup()
{
    relay.reset();
    manager.reset();
}

bool tst_NetWorker::logIn(workerHarness &harness, Road road)
{
    if (road == Road::Relay)
        relay->SetAnswerChanges({{QStringLiteral("LPT"), QStringLiteral("0")}});
    harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    return QTest::qWaitFor([&] { return !harness.WithCode(Enums::RC_Login).isEmpty(); }, 30000);
}

QByteArray tst_NetWorker::datagram(qint8 code, quint8 number, const QByteArray &payload)
{
    return packetUdp(code, 0, number, 1, payload).GetPieces(1, 100, {}, 1000).value(0);
}

void tst_NetWorker::noRelayAnswerEndsOnce()
{
    silentPort silent;
    netWorkerParams fast = workerHarness::FastParams(silent.Port());
    fast.relayWaitMs = 300;
    workerHarness harness(fast);
    harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_COMPARE(harness.timeouts.size(), 1);
    QTest::qWait(600);
    QCOMPARE(harness.timeouts, QStringList{QString()});
    QVERIFY(harness.packets.isEmpty());
}

void tst_NetWorker::relayAnswerVersion_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<QString>("message");
    QTest::newRow("no version") << QJsonValue() << QString();
    QTest::newRow("older Manager")
        << QJsonValue(QStringLiteral("6.0"))
        << QStringLiteral("Base \"Base\" works under the control of Tirn v6.0.");
}

void tst_NetWorker::relayAnswerVersion()
{
    QFETCH(QJsonValue, version);
    QFETCH(QString, message);
    relay->SetAnswerChanges({{QStringLiteral("V"), version}});
    workerHarness harness(params());
    harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_COMPARE(harness.timeouts.size(), 1);
    QCOMPARE(harness.timeouts.first(), message);
    QTest::qWait(300);
    QCOMPARE(harness.timeouts.size(), 1);
    QVERIFY(manager->Logins().isEmpty());
}

void tst_NetWorker::loginRoad_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<bool>("skipLan");
    QTest::addColumn<bool>("relayed");
    const QString lpt = QStringLiteral("LPT");
    QTest::newRow("direct") << QJsonObject() << false << false;
    QTest::newRow("LPT 0") << QJsonObject{{lpt, QStringLiteral("0")}} << false << true;
    QTest::newRow("LPT absent") << QJsonObject{{lpt, QJsonValue()}} << false << true;
    QTest::newRow("LPT not a number") << QJsonObject{{lpt, QStringLiteral("x1")}} << false << true;
    QTest::newRow("skip LAN") << QJsonObject() << true << true;
}

void tst_NetWorker::loginRoad()
{
    QFETCH(QJsonObject, changes);
    QFETCH(bool, skipLan);
    QFETCH(bool, relayed);
    relay->SetAnswerChanges(changes);
    netWorkerParams slowRelay = params();
    // The road is taken at once, not when the relay's wait runs out.
    slowRelay.relayWaitMs = 10000;
    slowRelay.skipLan = skipLan;
    workerHarness harness(slowRelay);
    harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_VERIFY(!harness.WithCode(Enums::RC_Login).isEmpty());

    QCOMPARE(manager->LoginRoads(), QList<bool>{relayed});
    QCOMPARE(harness.Worker()->LanServerAddress(),
             relayed ? QString() : QStringLiteral("127.0.0.1"));
    QCOMPARE(relay->Hellos().size(), 1);
    QCOMPARE(relay->Hellos().first().value("N").toString(), workerHarness::Project);
    QCOMPARE(relay->Hellos().first().value("V").toString(), QStringLiteral("6.1.5"));
    const QJsonObject login = manager->Logins().first();
    QCOMPARE(login.value(Str::TagLogin()).toString(), QStringLiteral("anna"));
    QCOMPARE(login.value(Str::TagPassword()).toString(), QStringLiteral("secret"));
    QCOMPARE(login.value(Str::TagAuthEmpty()).toString(), QStringLiteral("0"));
    QCOMPARE(login.value(Str::TagOS()).toString(), QStringLiteral("2"));
    QCOMPARE(login.value(Str::TagVersion()).toString(), QStringLiteral("6.1.5"));
    QVERIFY(login.value(Str::TagComputerName()).toString().contains(QLatin1Char('\\')));
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::requestsAnswered_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("direct") << Road::Direct;
    QTest::newRow("relay") << Road::Relay;
}

void tst_NetWorker::requestsAnswered()
{
    QFETCH(Road, road);
    workerHarness harness(params());
    QVERIFY(logIn(harness, road));
    const QList<QByteArray> texts{"first", "big 8000", QByteArray(), "ünïcödé"};
    for (const QByteArray &text : texts) {
        const int before = harness.packets.size();
        harness.Request(Enums::RC_List, text);
        QTRY_COMPARE(harness.packets.size(), before + 1);
        const packetUdp answer = harness.packets.last();
        QCOMPARE(int(answer.EffectiveCode()), int(Enums::RC_List));
        QCOMPARE(answer.Payload, echoHandler::Expected(Enums::RC_List, text));
    }
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::droppedPiecesAreAskedFor_data()
{
    requestsAnswered_data();
}

void tst_NetWorker::droppedPiecesAreAskedFor()
{
    QFETCH(Road, road);
    workerHarness harness(params());
    QVERIFY(logIn(harness, road));
    standinFaults faults;
    faults.dropPieces = {3, 7};
    manager->SetFaults(faults);
    harness.Request(Enums::RC_List, "big 20000");
    QTRY_COMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    QCOMPARE(harness.packets.last().Payload, echoHandler::Expected(Enums::RC_List, "big 20000"));
    QCOMPARE(manager->ResendRequestTexts(), QList<QByteArray>{"3,7"});
    QTest::qWait(200);
    QCOMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::missingPiecesNeverComing()
{
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    standinFaults faults;
    faults.dropPieces = {2};
    faults.ignoreResendRequests = true;
    manager->SetFaults(faults);
    harness.Request(Enums::RC_List, "big 8000");
    // Nine requests for the piece, then the request's wait, then the connection is lost.
    QTRY_COMPARE_WITH_TIMEOUT(harness.timeouts, QStringList{QString()}, 10000);
    QCOMPARE(manager->ResendRequestTexts(), QVector<QByteArray>(9, "2").toList());
    QVERIFY(harness.WithCode(Enums::RC_List).isEmpty());
}

void tst_NetWorker::lostPiecesOfRequestAreSentAgain()
{
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    standinFaults faults;
    faults.loseReceivedPieces = {1, 4};
    manager->SetFaults(faults);
    QByteArray text = echoHandler::Expected(Enums::RC_List, "big 9000");
    harness.Request(Enums::RC_List, text);
    QTRY_COMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    QCOMPARE(harness.packets.last().Payload, echoHandler::Expected(Enums::RC_List, text));
    QVERIFY(manager->ResendRequestsSent() >= 1);
    QCOMPARE(manager->HandlerCalls(), 1);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::duplicatesHandedOnOnce_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("one piece") << QByteArray("small");
    QTest::newRow("many pieces") << QByteArray("big 8000");
}

void tst_NetWorker::duplicatesHandedOnOnce()
{
    QFETCH(QByteArray, text);
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    standinFaults faults;
    faults.duplicate = true;
    manager->SetFaults(faults);
    harness.Request(Enums::RC_List, text);
    QTRY_COMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    // Late copies, the last piece's among them, arrive after the answer was handed on.
    QTest::qWait(300);
    QCOMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    QCOMPARE(harness.packets.last().Payload, echoHandler::Expected(Enums::RC_List, text));
    QVERIFY(harness.timeouts.isEmpty());
}

namespace {
// Answers every request twice under its number: the echo, then a short second answer.
class twoAnswers : public echoHandler
{
public:
    QList<standinAnswer> Answer(int code, const QByteArray &text) override
    {
        return {{code, Expected(code, text)}, {Enums::RC_Tags, "second"}};
    }
};
} // namespace

void tst_NetWorker::secondAnswerUnderSameNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("after one piece") << QByteArray("small");
    QTest::newRow("after many pieces") << QByteArray("big 8000");
}

void tst_NetWorker::secondAnswerUnderSameNumber()
{
    QFETCH(QByteArray, text);
    twoAnswers twice;
    manager->SetHandler(&twice);
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    for (int round = 1; round <= 2; ++round) {
        harness.Request(Enums::RC_List, text);
        QTRY_COMPARE(harness.WithCode(Enums::RC_Tags).size(), round);
        QCOMPARE(harness.WithCode(Enums::RC_List).size(), round);
        QCOMPARE(harness.WithCode(Enums::RC_List).last().Payload,
                 echoHandler::Expected(Enums::RC_List, text));
        QCOMPARE(harness.WithCode(Enums::RC_Tags).last().Payload, QByteArray("second"));
        QCOMPARE(harness.WithCode(Enums::RC_Tags).last().Number,
                 harness.WithCode(Enums::RC_List).last().Number);
    }
    QTest::qWait(200);
    QCOMPARE(harness.packets.size(), 5);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::earlierRequestAnsweredLast_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("one piece") << QByteArray("a");
    QTest::newRow("several pieces") << QByteArray("big 3000");
}

// Windows ask without waiting for each other: the answer to an earlier request that comes
// after a later one is handed on too, and the later request's wait is not ended by it.
void tst_NetWorker::earlierRequestAnsweredLast()
{
    QFETCH(QByteArray, text);
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    manager->HoldAnswers({Enums::RC_SMSResult});
    harness.Request(Enums::RC_SMSResult, text);
    QTRY_COMPARE(manager->HeldCount(), 1);
    harness.Request(Enums::RC_List, "later");
    QTRY_COMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    manager->ReleaseHeld();
    QTRY_COMPARE(harness.WithCode(Enums::RC_SMSResult).size(), 1);
    QCOMPARE(harness.WithCode(Enums::RC_SMSResult).first().Payload,
             echoHandler::Expected(Enums::RC_SMSResult, text));
    QVERIFY(harness.WithCode(Enums::RC_SMSResult).first().Number <
            harness.WithCode(Enums::RC_List).first().Number);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::piecesOfTwoPacketsInterleaved()
{
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    // Confirmed and never answered by the stand-in: the answer comes from the test. The login
    // took number 1.
    harness.Request(Enums::RC_List, "mute");
    QTRY_COMPARE(manager->HandlerCalls(), 1);
    const QByteArray answerText = echoHandler::Expected(Enums::RC_List, "big 3000");
    const QByteArray noticeText = echoHandler::Expected(Enums::RC_ServerNotice, "big 2500");
    const QList<QByteArray> answer =
        packetUdp(Enums::RC_List, 0, 2, 1, answerText).GetPieces(1, 100, {}, 1000);
    const QList<QByteArray> notice =
        packetUdp(Enums::RC_ServerNotice, 0, 0, 1, noticeText).GetPieces(1, 100, {}, 1000);
    QVERIFY(answer.size() >= 3 && notice.size() >= 2);
    QList<QByteArray> order{answer.first()};
    order += notice.mid(0, notice.size() - 1);
    order += answer.mid(1);
    order += notice.last();
    for (const QByteArray &datagram : qAsConst(order))
        QVERIFY(QMetaObject::invokeMethod(harness.Worker(), "readDatagram", Qt::QueuedConnection,
                                          Q_ARG(QByteArray, datagram),
                                          Q_ARG(QString, QStringLiteral("127.0.0.1"))));
    QTRY_COMPARE(harness.WithCode(Enums::RC_ServerNotice).size(), 1);
    QCOMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    QCOMPARE(harness.WithCode(Enums::RC_List).first().Payload, answerText);
    QCOMPARE(harness.WithCode(Enums::RC_ServerNotice).first().Payload, noticeText);
    QVERIFY(manager->ResendRequestTexts().isEmpty());
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::unconfirmedRequestEndsOnSchedule()
{
    netWorkerParams quietHeart = params();
    // No heartbeat answer changes the time unit while the request waits.
    quietHeart.heartbeatMs = 60000;
    workerHarness harness(quietHeart);
    QVERIFY(logIn(harness));
    standinFaults faults;
    faults.withholdConfirmations = true;
    manager->SetFaults(faults);
    const int before = manager->RequestCopies();
    harness.Request(Enums::RC_List, "mute");
    QTRY_COMPARE_WITH_TIMEOUT(harness.timeouts.size(), 1, 15000);
    // The request, two resends after two time units each, then seven of four units (how long
    // they take is bench_waits's to measure).
    QCOMPARE(manager->RequestCopies() - before, 1 + 2 + 7);
    QCOMPARE(harness.timeouts.first(), QString());
    QCOMPARE(manager->HandlerCalls(), 1);
}

void tst_NetWorker::confirmationRestartsWait()
{
    netWorkerParams fast = params();
    fast.requestWaitMs = 100;
    fast.confirmedWaitMs = 300;
    workerHarness harness(fast);
    QVERIFY(logIn(harness));
    const int before = manager->RequestCopies();
    // Confirmed, never answered: every repeat is confirmed again and waits the longer wait
    // (bench_waits measures the waits).
    harness.Request(Enums::RC_List, "mute");
    QTRY_COMPARE_WITH_TIMEOUT(harness.timeouts.size(), 1, 15000);
    QCOMPARE(manager->RequestCopies() - before, 10);
    QCOMPARE(harness.timeouts.first(), QString());
}

void tst_NetWorker::numbersWrapWithoutDisconnect()
{
    workerHarness harness(params());
    QVERIFY(logIn(harness));
    // The login took number 1; the numbers then run to 255 and start again at 1.
    for (int i = 0; i < 300; ++i) {
        const QByteArray text = "r" + QByteArray::number(i);
        harness.Request(Enums::RC_List, text);
        QVERIFY(harness.WaitForPackets(i + 2, 30000));
        QCOMPARE(harness.packets.last().Payload, echoHandler::Expected(Enums::RC_List, text));
    }
    const quint8 awaited = harness.packets.last().Number;
    QCOMPARE(int(awaited), 301 % 255);

    // A late answer from before the wrap is stale, though its number is larger.
    const quint8 stale = quint8(awaited + 200);
    QVERIFY(QMetaObject::invokeMethod(harness.Worker(), "readDatagram", Qt::QueuedConnection,
                                      Q_ARG(QByteArray, datagram(Enums::RC_List, stale, "late")),
                                      Q_ARG(QString, QStringLiteral("127.0.0.1"))));
    // Queued after the datagram: once the worker has run it, the datagram has been read. The
    // call captures nothing: Qt frees it on either thread through counts the thread checker
    // cannot see.
    static std::atomic<bool> read;
    read = false;
    QVERIFY(QMetaObject::invokeMethod(
        harness.Worker(), [] { read = true; }, Qt::QueuedConnection));
    QTRY_VERIFY_WITH_TIMEOUT(read, 20000);
    QTest::qWait(200);
    QVERIFY(harness.timeouts.isEmpty());
    QCOMPARE(harness.packets.size(), 301);

    // A number the worker has not given out is reported.
    QVERIFY(QMetaObject::invokeMethod(harness.Worker(), "readDatagram", Qt::QueuedConnection,
                                      Q_ARG(QByteArray, datagram(Enums::RC_List, awaited + 1, "x")),
                                      Q_ARG(QString, QStringLiteral("127.0.0.1"))));
    QTRY_COMPARE(harness.timeouts, QStringList{QStringLiteral("p.Number > waitNumber")});
    QCOMPARE(harness.packets.size(), 301);
}

void tst_NetWorker::silentHeartbeatsEndConnection()
{
    netWorkerParams fast = params();
    fast.heartbeatMs = 50;
    standinFaults faults;
    faults.silentHeartbeats = true;
    manager->SetFaults(faults);
    workerHarness harness(fast);
    QVERIFY(logIn(harness));
    QTRY_COMPARE(harness.timeouts.size(), 1);
    QCOMPARE(harness.timeouts.first(), QString());
    // The first tick sends one heartbeat; each of the five missed ticks after it sends the
    // filler and a heartbeat; the sixth miss ends the connection.
    QTRY_COMPARE(manager->Heartbeats(), 11);
    QTest::qWait(300);
    QCOMPARE(manager->Heartbeats(), 11);
    QCOMPARE(harness.timeouts.size(), 1);
}

void tst_NetWorker::goodbyeAndFinish_data()
{
    requestsAnswered_data();
}

void tst_NetWorker::goodbyeAndFinish()
{
    QFETCH(Road, road);
    workerHarness harness(params());
    QVERIFY(logIn(harness, road));
    harness.Finish(true);
    QTRY_COMPARE(harness.finished, 1);
    QTRY_COMPARE(manager->Goodbyes(), 1);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::reloginAfterRefusal_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("hellos");
    // After direct work only the direct search is repeated; through the relay, all of it.
    QTest::newRow("direct") << Road::Direct << 1;
    QTest::newRow("relay") << Road::Relay << 2;
}

void tst_NetWorker::reloginAfterRefusal()
{
    QFETCH(Road, road);
    QFETCH(int, hellos);
    manager->SetCredentials(QStringLiteral("anna"), QStringLiteral("right"));
    workerHarness harness(params());
    if (road == Road::Relay)
        relay->SetAnswerChanges({{QStringLiteral("LPT"), QStringLiteral("0")}});
    harness.Connect(QStringLiteral("anna"), QStringLiteral("wrong"));
    QTRY_COMPARE(harness.WithCode(Enums::RC_AuthRequired).size(), 1);
    QCOMPARE(harness.Worker()->Login(), QStringLiteral("anna"));

    harness.Relogin(QStringLiteral("anna"), QStringLiteral("right"));
    QTRY_COMPARE(harness.WithCode(Enums::RC_Login).size(), 1);
    QCOMPARE(manager->Logins().size(), 2);
    QCOMPARE(manager->Logins().last().value(Str::TagAuthEmpty()).toString(), QStringLiteral("1"));
    QCOMPARE(relay->Hellos().size(), hellos);

    // The second login's confirmation gave the worker its new client id.
    harness.Request(Enums::RC_List, "after");
    QTRY_COMPARE(harness.WithCode(Enums::RC_List).size(), 1);
    QCOMPARE(manager->ForeignIds(), 0);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorker::passwordNeverLogged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    logger log;
    const QString path = dir.filePath(QStringLiteral("tlog.txt"));
    log.SetLogPath(path);
    netWorkerParams logging = params();
    logging.log = true;
    manager->SetCredentials(QStringLiteral("anna"), QStringLiteral("Second-Pa55"));
    {
        workerHarness harness(logging);
        harness.Connect(QStringLiteral("anna"), QStringLiteral("First-Pa55"));
        QTRY_COMPARE(harness.WithCode(Enums::RC_AuthRequired).size(), 1);
        harness.Relogin(QStringLiteral("anna"), QStringLiteral("Second-Pa55"));
        QTRY_COMPARE(harness.WithCode(Enums::RC_Login).size(), 1);
        harness.Request(Enums::RC_List, "logged");
        QTRY_COMPARE(harness.WithCode(Enums::RC_List).size(), 1);
        harness.Finish(true);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("U rq"));
    QVERIFY(!text.contains("Pa55"));
}

QTEST_GUILESS_MAIN(tst_NetWorker)
#include "tst_networker.moc"
