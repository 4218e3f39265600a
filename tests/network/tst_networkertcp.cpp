#include "core/enums.h"
#include "core/str.h"
#include "echohandler.h"
#include "network/packettcp.h"
#include "network/tcpframereader.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "workerharness.h"

#include <QDataStream>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

namespace {
QByteArray frame(qint8 code, quint8 number, const QByteArray &payload)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_2);
    stream << packetTcp(code, number, payload);
    return bytes;
}

// Takes the Manager's place on its TCP port and writes exactly the bytes a test gives it.
class fakeTcpManager : public QObject
{
public:
    fakeTcpManager()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, this, [this] {
                packetTcp received;
                while (reader.Read(client, &received) == tcpFrameReader::Status::FrameRead)
                    frames.append(packetUdp(received));
            });
        });
    }

    void Write(const QByteArray &bytes)
    {
        client->write(bytes);
        client->flush();
    }

    QTcpServer server;
    QPointer<QTcpSocket> client;
    tcpFrameReader reader;
    QList<packetUdp> frames;
};
} // namespace

class tst_NetWorkerTcp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loginRequestsAndGoodbye_data();
    void loginRequestsAndGoodbye();
    void frameSplitOverThreeWrites();
    void twoFramesInOneWrite_data();
    void twoFramesInOneWrite();
    void waitForAnswer_data();
    void waitForAnswer();
    void impossibleFrameLengthEndsConnection();
    void noConnectionInTime();

private:
    // The direct search over UDP finds nobody and the relay cannot forward, so the worker has
    // never had a UDP connection: the relogin then goes over TCP to this port.
    bool reloginOverTcp(workerHarness &harness, quint16 tcpPort);
    netWorkerParams params() const;
    // Logs in against the fake Manager, which answers the login when asked to; returns the
    // login's number.
    int loggedInToFake(workerHarness &harness, fakeTcpManager &fake, bool answer = true);

    echoHandler handler;
    std::unique_ptr<standinManager> manager;
    std::unique_ptr<standinRelay> relay;
    QUdpSocket silent;
};

void tst_NetWorkerTcp::init()
{
    manager = std::make_unique<standinManager>(DtlsAssociation::DefaultPreSharedKey());
    manager->SetHandler(&handler);
    manager->SetLifetime(60000);
    QVERIFY(manager->Start());
    relay = std::make_unique<standinRelay>(manager.get(), DtlsAssociation::DefaultPreSharedKey());
    relay->SetLifetime(60000);
    QVERIFY(relay->Start());
    QVERIFY(silent.bind(QHostAddress(QHostAddress::LocalHost), 0));
}

void tst_NetWorkerTcp::cleanup()
{
    relay.reset();
    manager.reset();
    silent.close();
}

netWorkerParams tst_NetWorkerTcp::params() const
{
    netWorkerParams fast = workerHarness::FastParams(relay->HelloPort());
    // Room for the relay's handshake, the TCP connection and the login on a slow (sanitized,
    // loaded) build: no test here is about those waits running out.
    fast.relayWaitMs = 1000;
    fast.lanTcpWaitMs = 5000;
    fast.tcpRequestWaitMs = 3000;
    return fast;
}

bool tst_NetWorkerTcp::reloginOverTcp(workerHarness &harness, quint16 tcpPort)
{
    relay->SetAnswerChanges({{QStringLiteral("LPT"), QString::number(silent.localPort())},
                             {QStringLiteral("MP"), QStringLiteral("0")},
                             {QStringLiteral("LPU"), QString::number(tcpPort)}});
    harness.Connect(QStringLiteral("anna"), QStringLiteral("secret"));
    if (!QTest::qWaitFor([&] { return harness.timeouts == QStringList{QString()}; }, 15000))
        return false;
    harness.timeouts.clear();
    harness.Worker()->setStopped(false);
    harness.Relogin(QStringLiteral("anna"), QStringLiteral("secret"));
    return true;
}

int tst_NetWorkerTcp::loggedInToFake(workerHarness &harness, fakeTcpManager &fake, bool answer)
{
    if (!reloginOverTcp(harness, fake.server.serverPort()))
        return -1;
    if (!QTest::qWaitFor([&] { return !fake.frames.isEmpty(); }, 15000))
        return -1;
    const packetUdp login = fake.frames.first();
    if (login.Code != Enums::RC_Login)
        return -1;
    if (answer) {
        fake.Write(frame(Enums::RC_Login, login.Number, "{}"));
        if (!harness.WaitForPackets(1, 15000))
            return -1;
    }
    return login.Number;
}

void tst_NetWorkerTcp::loginRequestsAndGoodbye_data()
{
    QTest::addColumn<int>("buffer");
    QTest::newRow("unlimited buffer") << 0;
    // Smaller than the length field, and than every frame: the reads must still go on.
    QTest::newRow("one-byte buffer") << 1;
    QTest::newRow("buffer smaller than a frame") << 64;
    QTest::newRow("negative buffer") << -5;
}

void tst_NetWorkerTcp::loginRequestsAndGoodbye()
{
    QFETCH(int, buffer);
    netWorkerParams buffered = params();
    buffered.buffer = buffer;
    workerHarness harness(buffered);
    QVERIFY(reloginOverTcp(harness, manager->TcpPort()));
    QTRY_COMPARE_WITH_TIMEOUT(harness.WithCode(Enums::RC_Login).size(), 1, 15000);
    QCOMPARE(harness.Worker()->LanServerAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(manager->Logins().size(), 1);
    QCOMPARE(manager->Logins().first().value(Str::TagAuthEmpty()).toString(), QStringLiteral("1"));

    const QList<QByteArray> texts{"first", "big 30000", "third"};
    for (const QByteArray &text : texts) {
        const int before = harness.packets.size();
        harness.Request(Enums::RC_List, text);
        QVERIFY(harness.WaitForPackets(before + 1, 15000));
        QCOMPARE(harness.packets.last().Payload, echoHandler::Expected(Enums::RC_List, text));
    }
    harness.Finish(true);
    QTRY_COMPARE_WITH_TIMEOUT(manager->Goodbyes(), 1, 15000);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorkerTcp::frameSplitOverThreeWrites()
{
    fakeTcpManager fake;
    workerHarness harness(params());
    const int number = loggedInToFake(harness, fake, false);
    QVERIFY(number > 0);
    const QByteArray answer = frame(Enums::RC_Login, quint8(number), "{\"CID\":\"1\"}");
    // The length field itself is cut.
    fake.Write(answer.left(2));
    QTest::qWait(100);
    fake.Write(answer.mid(2, 10));
    QTest::qWait(100);
    QVERIFY(harness.packets.isEmpty());
    fake.Write(answer.mid(12));
    QVERIFY(harness.WaitForPackets(1, 15000));
    QTest::qWait(100);
    QCOMPARE(harness.packets.size(), 1);
    QCOMPARE(harness.packets.first().Payload, QByteArray("{\"CID\":\"1\"}"));
    QCOMPARE(int(harness.packets.first().Number), number);
}

void tst_NetWorkerTcp::twoFramesInOneWrite_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QList<QByteArray>>("delivered");

    // Numbers are filled in by the test: 1 stands for the login's number.
    const QByteArray one = frame(Enums::RC_List, 1, "one");
    QByteArray wrongMagic = one;
    wrongMagic.replace(4, 3, "XYZ");
    QTest::newRow("answer") << QByteArray() << one << QList<QByteArray>{"one", "two"};
    QTest::newRow("confirmation") << QByteArray() << frame(Enums::RC_WorkerPacket, 1, "110")
                                  << QList<QByteArray>{"two"};
    QTest::newRow("heartbeat answer")
        << QByteArray() << frame(112, 0, "112") << QList<QByteArray>{"two"};
    QTest::newRow("duplicate") << one << one << QList<QByteArray>{"one", "two"};
    QTest::newRow("wrong magic") << QByteArray() << wrongMagic << QList<QByteArray>{"two"};
}

void tst_NetWorkerTcp::twoFramesInOneWrite()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, first);
    QFETCH(QList<QByteArray>, delivered);
    fakeTcpManager fake;
    workerHarness harness(params());
    const int number = loggedInToFake(harness, fake);
    QVERIFY(number > 0);
    // The header's number byte follows the length field and the magic.
    const auto numbered = [number](QByteArray bytes) {
        if (bytes.size() > 7 && bytes.at(7) == 1)
            bytes[7] = char(number);
        return bytes;
    };
    const int base = harness.packets.size();
    if (!before.isEmpty()) {
        fake.Write(numbered(before));
        QVERIFY(harness.WaitForPackets(base + 1, 15000));
    }
    fake.Write(numbered(first) + frame(Enums::RC_Select, quint8(number), "two"));
    QVERIFY(harness.WaitForPackets(base + delivered.size(), 15000));
    QTest::qWait(100);
    QList<QByteArray> payloads;
    for (int i = base; i < harness.packets.size(); ++i)
        payloads.append(harness.packets.at(i).Payload);
    QCOMPARE(payloads, delivered);
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorkerTcp::waitForAnswer_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("unconfirmed") << false;
    QTest::newRow("confirmed") << true;
}

// An unconfirmed request ends after the request's own short wait; a confirmed one waits the
// much longer wait its confirmation starts, so an answer that comes after the short wait is
// still taken (bench_waits measures the waits themselves).
void tst_NetWorkerTcp::waitForAnswer()
{
    QFETCH(bool, confirm);
    netWorkerParams waits = params();
    waits.tcpConfirmedWaitMs = 60000;
    fakeTcpManager fake;
    workerHarness harness(waits);
    QVERIFY(loggedInToFake(harness, fake) > 0);
    const int before = harness.packets.size();
    harness.Request(Enums::RC_List, "late");
    QTRY_COMPARE_WITH_TIMEOUT(fake.frames.size(), 2, 15000);
    if (!confirm) {
        QTRY_COMPARE_WITH_TIMEOUT(harness.timeouts.size(), 1, 15000);
        QCOMPARE(harness.timeouts.first(), QString());
        return;
    }
    const quint8 number = fake.frames.last().Number;
    fake.Write(frame(Enums::RC_WorkerPacket, number, "110"));
    // A timer never fires early by more than a twentieth: the answer comes well after the
    // short wait.
    QTimer::singleShot(waits.tcpRequestWaitMs * 2, &fake, [&fake, number] {
        fake.Write(frame(Enums::RC_List, number, "late answer"));
    });
    QVERIFY(harness.WaitForPackets(before + 1, 30000));
    QCOMPARE(harness.packets.last().Payload, QByteArray("late answer"));
    QVERIFY(harness.timeouts.isEmpty());
}

void tst_NetWorkerTcp::impossibleFrameLengthEndsConnection()
{
    fakeTcpManager fake;
    workerHarness harness(params());
    QVERIFY(loggedInToFake(harness, fake) > 0);
    fake.Write(QByteArray("\x00\x00\x00\x05", 4));
    QTRY_COMPARE(harness.timeouts, QStringList{QString()});
    QTRY_COMPARE(int(fake.client->state()), int(QAbstractSocket::UnconnectedState));
}

void tst_NetWorkerTcp::noConnectionInTime()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    netWorkerParams fast = params();
    fast.lanTcpWaitMs = 300;
    workerHarness harness(fast);
    QVERIFY(reloginOverTcp(harness, port));
    QTRY_COMPARE(harness.timeouts, QStringList{QString()});
    QVERIFY(harness.packets.isEmpty());
}

QTEST_GUILESS_MAIN(tst_NetWorkerTcp)
#include "tst_networkertcp.moc"
