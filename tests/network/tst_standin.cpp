#include "core/enums.h"
#include "core/str.h"
#include "network/packettcp.h"
#include "network/tcpframereader.h"
#include "standinhandler.h"
#include "standinmanager.h"
#include "standinrelay.h"
#include "testpeer.h"

#include <QDataStream>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {
const QString Project = QStringLiteral("Base");

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject object(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

QByteArray loginText(const QString &login = QStringLiteral("anna"),
                     const QString &password = QStringLiteral("secret"))
{
    return json({{Str::TagAuthEmpty(), QStringLiteral("0")},
                 {Str::TagComputerName(), QStringLiteral("host\\anna")},
                 {Str::TagLogin(), login},
                 {Str::TagOS(), QStringLiteral("2")},
                 {Str::TagPassword(), password},
                 {Str::TagVersion(), QStringLiteral("6.1.5")}});
}

// Answers that depend only on the request, so a test can ask it directly for the answer to
// expect; the engine's own answers through the stand-in are tested elsewhere.
class fakeHandler : public standinHandler
{
public:
    QList<standinAnswer> Answer(int code, const QByteArray &text) override
    {
        if (code == Enums::RC_Unlock)
            return {};
        if (text.startsWith("big")) {
            // Random text barely shrinks, so the answer needs many pieces.
            QRandomGenerator random(quint32(text.size()));
            QByteArray bytes(6000, Qt::Uninitialized);
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            return {{code, bytes.toBase64()}};
        }
        return {{code, "answer " + QByteArray::number(code) + "||" + text}};
    }
};

enum class Road { Direct, Relay, Tcp };
} // namespace

Q_DECLARE_METATYPE(Road)

class tst_Standin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void relayAnswersHello();
    void relayAnswerChanges();
    void loginAnswers_data();
    void loginAnswers();
    void requestsGetHandlerAnswers_data();
    void requestsGetHandlerAnswers();
    void multiPieceAnswerSurvivesFaults_data();
    void multiPieceAnswerSurvivesFaults();
    void multiPieceRequestIsCompleted();
    void repeatedRequestRunsOnce();
    void withheldConfirmations();
    void heartbeatIsAnswered();
    void goodbyeEndsSession();
    void badFrameSizeDropsConnection_data();
    void badFrameSizeDropsConnection();
    void stopsByItself();

private:
    std::unique_ptr<testPeer> loggedInPeer(Road road);
    quint16 portFor(Road road) const;
    QList<packetUdp> askOverTcp(const QList<packetUdp> &packets, int answers);

    fakeHandler handler;
    QByteArray structure;
    std::unique_ptr<standinManager> manager;
    std::unique_ptr<standinRelay> relay;
};

void tst_Standin::init()
{
    QFile file(QStringLiteral(TIRN_TEST_DATA "/network/structure.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    structure = file.readAll();
    manager = std::make_unique<standinManager>(DtlsAssociation::DefaultPreSharedKey());
    manager->SetHandler(&handler);
    manager->SetStructure(structure);
    manager->SetPageSize(25);
    manager->SetLifetime(60000);
    QVERIFY(manager->Start());
    relay = std::make_unique<standinRelay>(manager.get(), DtlsAssociation::DefaultPreSharedKey());
    relay->SetLifetime(60000);
    QVERIFY(relay->Start());
}

void tst_Standin::cleanup()
{
    relay.reset();
    manager.reset();
}

quint16 tst_Standin::portFor(Road road) const
{
    return road == Road::Relay ? relay->ForwardPort() : manager->UdpPort();
}

// Through the relay the client wraps its packets as 107, with its own code as subcode.
static packetUdp onRoad(Road road, const packetUdp &packet)
{
    if (road != Road::Relay || packet.Code == Enums::RC_WorkerPacket || packet.Code == 112 ||
        packet.Code == 99)
        return packet;
    return packetUdp(Enums::RC_ClientToManager, packet.Code, packet.Number, packet.Id,
                     packet.Payload);
}

std::unique_ptr<testPeer> tst_Standin::loggedInPeer(Road road)
{
    auto peer = std::make_unique<testPeer>(Project, portFor(road));
    if (!QTest::qWaitFor([&] { return peer->readySignals == 1; }, 30000))
        return nullptr;
    peer->Send(onRoad(road, packetUdp(Enums::RC_Login, 0, 1, 0, loginText())));
    if (!QTest::qWaitFor([&] { return !peer->ReceivedWithCode(Enums::RC_Login).isEmpty(); }, 30000))
        return nullptr;
    return peer;
}

QList<packetUdp> tst_Standin::askOverTcp(const QList<packetUdp> &packets, int answers)
{
    // The stand-in runs in this thread: every wait keeps its event loop turning.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, manager->TcpPort());
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 30000))
        return {};
    for (const packetUdp &packet : packets) {
        QByteArray frame;
        QDataStream stream(&frame, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_2);
        stream << packetTcp(packet.Code, packet.Subcode, packet.Number, packet.Id, packet.Payload);
        socket.write(frame);
    }
    QList<packetUdp> received;
    tcpFrameReader reader;
    (void)QTest::qWaitFor(
        [&] {
            packetTcp frame;
            while (received.size() < answers &&
                   reader.Read(&socket, &frame) == tcpFrameReader::Status::FrameRead)
                received.append(packetUdp(frame));
            return received.size() >= answers;
        },
        20000);
    return received;
}

void tst_Standin::relayAnswersHello()
{
    relay->SetLanAddresses({QStringLiteral("127.0.0.1"), QStringLiteral("10.1.2.3")},
                           {QHostAddress(QStringLiteral("::1")), QHostAddress()});
    testPeer peer(Project, relay->HelloPort());
    QTRY_COMPARE(peer.readySignals, 1);
    const QByteArray hello =
        json({{QStringLiteral("N"), Project}, {QStringLiteral("V"), QStringLiteral("6.1.5")}});
    peer.Send(packetUdp(Enums::RC_ClientHello, 0, 0, 0, hello));
    QTRY_COMPARE(peer.ReceivedWithCode(1).size(), 1);
    QCOMPARE(relay->Hellos(), QList<QJsonObject>{object(hello)});

    const packetUdp answer = peer.ReceivedWithCode(1).first();
    QCOMPARE(int(answer.Number), 0);
    const QJsonObject keys = object(answer.Payload);
    QCOMPARE(keys.value("V").toString(), QStringLiteral("6.1"));
    QCOMPARE(keys.value("LPT").toString(), QString::number(manager->UdpPort()));
    QCOMPARE(keys.value("LPU").toString(), QString::number(manager->TcpPort()));
    QCOMPARE(keys.value("MP").toString(), QString::number(relay->ForwardPort()));
    QCOMPARE(keys.value("FP").toString(), QStringLiteral("0"));
    QCOMPARE(QByteArray::fromBase64(keys.value("L4").toString().toLatin1()),
             QByteArray("\x7f\x00\x00\x01\x0a\x01\x02\x03", 8));
    QDataStream lan6(QByteArray::fromBase64(keys.value("L6").toString().toLatin1()));
    lan6.setVersion(QDataStream::Qt_5_2);
    QHostAddress first, second;
    lan6 >> first >> second;
    QCOMPARE(first, QHostAddress(QStringLiteral("::1")));
    QVERIFY(second.isNull());
    QVERIFY(lan6.atEnd());
}

void tst_Standin::relayAnswerChanges()
{
    relay->SetAnswerChanges(
        {{QStringLiteral("V"), QStringLiteral("5.9")}, {QStringLiteral("LPT"), QJsonValue()}});
    const QJsonObject answer = relay->Answer();
    QCOMPARE(answer.value("V").toString(), QStringLiteral("5.9"));
    QVERIFY(!answer.contains(QStringLiteral("LPT")));
    QVERIFY(answer.contains(QStringLiteral("MP")));
}

void tst_Standin::loginAnswers_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");

    const QString right = QStringLiteral("secret");
    const QString wrong = QStringLiteral("guess");
    const int login = Enums::RC_Login;
    const int ask = Enums::RC_AuthRequired;
    const int version = Enums::RC_VersionRefused;
    const int access = Enums::RC_AccessNotSet;
    QTest::newRow("direct") << Road::Direct << 0 << right << login;
    QTest::newRow("through the relay") << Road::Relay << 0 << right << login;
    QTest::newRow("over tcp") << Road::Tcp << 0 << right << login;
    QTest::newRow("wrong password") << Road::Direct << 0 << wrong << ask;
    QTest::newRow("wrong password, relay") << Road::Relay << 0 << wrong << ask;
    QTest::newRow("refused on demand") << Road::Direct << version << right << version;
    QTest::newRow("refused over tcp") << Road::Tcp << access << right << access;
}

void tst_Standin::loginAnswers()
{
    QFETCH(Road, road);
    QFETCH(int, refusal);
    QFETCH(QString, password);
    QFETCH(int, code);
    manager->SetCredentials(QStringLiteral("anna"), QStringLiteral("secret"));
    manager->SetRefusal(refusal, "6.1.4, 6.1.5");
    const packetUdp login(Enums::RC_Login, 0, 7, 0, loginText(QStringLiteral("anna"), password));

    QList<packetUdp> received;
    if (road == Road::Tcp) {
        received = askOverTcp({login}, 2);
    } else {
        testPeer peer(Project, portFor(road));
        QTRY_COMPARE(peer.readySignals, 1);
        peer.Send(onRoad(road, login));
        QTRY_COMPARE(peer.Received().size(), 2);
        received = peer.Received();
        // Through the relay everything the Manager says comes wrapped.
        for (const packetUdp &packet : received)
            QCOMPARE(int(packet.Code),
                     road == Road::Relay ? int(Enums::RC_ManagerToClient) : packet.EffectiveCode());
    }
    QCOMPARE(received.size(), 2);
    const packetUdp confirmation = received.at(0);
    const packetUdp answer = received.at(1);
    QCOMPARE(int(confirmation.EffectiveCode()), int(Enums::RC_WorkerPacket));
    QCOMPARE(int(confirmation.Number), 7);
    QVERIFY(confirmation.Id != 0);
    QCOMPARE(int(answer.EffectiveCode()), code);
    QCOMPARE(int(answer.Number), 7);
    QCOMPARE(manager->Logins().size(), 1);
    QCOMPARE(manager->Logins().first().value(Str::TagPassword()).toString(), password);
    if (code == Enums::RC_Login) {
        const QJsonObject keys = object(answer.Payload);
        QCOMPARE(keys.value("CID").toString(), QString::number(confirmation.Id));
        QCOMPARE(keys.value("PageSize").toString(), QStringLiteral("25"));
        QCOMPARE(QByteArray::fromBase64(keys.value("Struct").toString().toLatin1()), structure);
    } else if (refusal != 0) {
        QCOMPARE(answer.Payload, QByteArray("6.1.4, 6.1.5"));
    } else {
        QVERIFY(answer.Payload.isEmpty());
    }
}

void tst_Standin::requestsGetHandlerAnswers_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");

    struct request
    {
        const char *name;
        int code;
        QByteArray text;
    };
    const QList<request> requests{
        {"list", Enums::RC_List, "L||1||0||25"},
        {"card", Enums::RC_ReadModal, "1||5||\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"},
        {"add", Enums::RC_Add, "1||1||Anna||2||Riga"},
        {"edit", Enums::RC_Edit, "1||5||2||Tallinn"},
        {"large list", Enums::RC_List, "big list"},
    };
    const QList<QPair<const char *, Road>> roads{
        {"direct", Road::Direct}, {"relay", Road::Relay}, {"tcp", Road::Tcp}};
    for (const auto &road : roads) {
        for (const request &request : requests) {
            QTest::addRow("%s, %s", request.name, road.first)
                << road.second << request.code << request.text;
        }
    }
}

void tst_Standin::requestsGetHandlerAnswers()
{
    QFETCH(Road, road);
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    const QByteArray expected = handler.Answer(code, text).value(0).text;
    const packetUdp request(qint8(code), 0, 2, 0, text);

    if (road == Road::Tcp) {
        const QList<packetUdp> received =
            askOverTcp({packetUdp(Enums::RC_Login, 0, 1, 0, loginText()), request}, 4);
        QCOMPARE(received.size(), 4);
        QCOMPARE(int(received.at(2).Code), int(Enums::RC_WorkerPacket));
        QCOMPARE(int(received.at(3).Code), code);
        QCOMPARE(int(received.at(3).Number), 2);
        QCOMPARE(received.at(3).Payload, expected);
        return;
    }
    const auto peer = loggedInPeer(road);
    QVERIFY(peer);
    peer->Send(onRoad(road, packetUdp(request.Code, 0, 2, peer->Received().first().Id, text)));
    QTRY_COMPARE(peer->ReceivedWithCode(code).size(), 1);
    const packetUdp answer = peer->ReceivedWithCode(code).first();
    QCOMPARE(int(answer.Number), 2);
    QCOMPARE(answer.Payload, expected);
    QCOMPARE(peer->ReceivedWithCode(Enums::RC_WorkerPacket).size(), 2);
    // One-piece answers are confirmed by the client.
    QTRY_COMPARE(manager->ConfirmationsReceived(), expected.size() < 500 ? 2 : 1);
}

void tst_Standin::multiPieceAnswerSurvivesFaults_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QList<int>>("drop");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("resent");

    QTest::newRow("pieces dropped") << Road::Direct << QList<int>{1, 3} << false << 0 << true;
    QTest::newRow("pieces dropped, relay") << Road::Relay << QList<int>{0, 7} << false << 0 << true;
    QTest::newRow("pieces doubled") << Road::Direct << QList<int>{} << true << 0 << false;
    QTest::newRow("pieces late") << Road::Relay << QList<int>{} << false << 150 << false;
    QTest::newRow("all at once") << Road::Direct << QList<int>{2} << true << 100 << true;
}

void tst_Standin::multiPieceAnswerSurvivesFaults()
{
    QFETCH(Road, road);
    QFETCH(QList<int>, drop);
    QFETCH(bool, duplicate);
    QFETCH(int, delayMs);
    QFETCH(bool, resent);
    const auto peer = loggedInPeer(road);
    QVERIFY(peer);
    standinFaults faults;
    for (int index : drop)
        faults.dropPieces.insert(quint16(index));
    faults.duplicate = duplicate;
    faults.delayMs = delayMs;
    manager->SetFaults(faults);
    manager->SetPieceSize(500);

    peer->Send(onRoad(road, packetUdp(Enums::RC_List, 0, 2, 1, "big list")));
    QTRY_COMPARE(peer->ReceivedWithCode(Enums::RC_List).size(), 1);
    QCOMPARE(peer->ReceivedWithCode(Enums::RC_List).first().Payload,
             handler.Answer(Enums::RC_List, "big list").value(0).text);
    QCOMPARE(manager->ResendRequestsReceived() > 0, resent);
    QCOMPARE(peer->ResendRequestsSent() > 0, resent);
}

void tst_Standin::multiPieceRequestIsCompleted()
{
    const auto peer = loggedInPeer(Road::Direct);
    QVERIFY(peer);
    QByteArray text = "big " + handler.Answer(Enums::RC_List, "big request").value(0).text;
    const packetUdp request(Enums::RC_Edit, 0, 2, 1, text);
    const int pieces = request.GetPieces(1, 100, {}, 1000).size();
    QVERIFY(pieces > 3);
    // Two pieces never leave: the Manager asks for them, and the peer sends them again.
    QList<quint16> some;
    for (quint16 i = 0; i < pieces; ++i) {
        if (i != 1 && i != quint16(pieces - 1))
            some.append(i);
    }
    peer->Send(request, some);
    QTRY_COMPARE(peer->ReceivedWithCode(Enums::RC_Edit).size(), 1);
    QCOMPARE(peer->ReceivedWithCode(Enums::RC_Edit).first().Payload,
             handler.Answer(Enums::RC_Edit, text).value(0).text);
    QVERIFY(manager->ResendRequestsSent() >= 1);
    const QList<packetUdp> asked = peer->ReceivedWithCode(99);
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().Payload, QByteArray::number(1) + ',' + QByteArray::number(pieces - 1));
    QCOMPARE(int(asked.first().Number), 2);
}

void tst_Standin::repeatedRequestRunsOnce()
{
    const auto peer = loggedInPeer(Road::Relay);
    QVERIFY(peer);
    const int callsBefore = manager->HandlerCalls();
    const packetUdp request = onRoad(Road::Relay, packetUdp(Enums::RC_Add, 0, 2, 1, "1||1||Anna"));
    peer->Send(request);
    QTRY_COMPARE(peer->ReceivedWithCode(9).size(), 1);
    peer->Send(request);
    QTRY_COMPARE(peer->ReceivedWithCode(9).size(), 2);
    QCOMPARE(manager->HandlerCalls(), callsBefore + 1);
    QCOMPARE(peer->ReceivedWithCode(9).at(1).Payload, peer->ReceivedWithCode(9).at(0).Payload);
    QCOMPARE(peer->ReceivedWithCode(Enums::RC_WorkerPacket).size(), 3);
}

void tst_Standin::withheldConfirmations()
{
    standinFaults faults;
    faults.withholdConfirmations = true;
    manager->SetFaults(faults);
    const auto peer = loggedInPeer(Road::Direct);
    QVERIFY(peer);
    peer->Send(packetUdp(Enums::RC_FilterData, 0, 2, 0, "filter"));
    QTRY_COMPARE(peer->ReceivedWithCode(Enums::RC_FilterData).size(), 1);
    QVERIFY(peer->ReceivedWithCode(Enums::RC_WorkerPacket).isEmpty());
    // No answer at all for a request that expects none.
    const int callsBefore = manager->HandlerCalls();
    peer->Send(packetUdp(Enums::RC_Unlock, 0, 3, 0, "unlock"));
    QTRY_COMPARE_WITH_TIMEOUT(manager->HandlerCalls(), callsBefore + 1, 20000);
    QTest::qWait(200);
    QCOMPARE(peer->Received().size(), 2);
}

void tst_Standin::heartbeatIsAnswered()
{
    const auto peer = loggedInPeer(Road::Relay);
    QVERIFY(peer);
    const QByteArray filler = QByteArray("Lorem ipsum ").repeated(19) + "dolor";
    peer->Send(packetUdp(112, 0, 0, 1, filler));
    peer->Send(packetUdp(112, 0, 0, 1, "112"));
    QTRY_COMPARE(peer->ReceivedWithCode(112).size(), 2);
    QCOMPARE(peer->ReceivedWithCode(112).at(0).Payload, filler);
    QCOMPARE(peer->ReceivedWithCode(112).at(1).Payload, QByteArray("112"));
    QCOMPARE(int(peer->ReceivedWithCode(112).at(1).Number), 0);
    QCOMPARE(manager->Heartbeats(), 2);

    const QList<packetUdp> overTcp = askOverTcp({packetUdp(112, 0, 0, 0, "112")}, 1);
    QCOMPARE(overTcp.size(), 1);
    QCOMPARE(int(overTcp.first().Code), 112);
}

void tst_Standin::goodbyeEndsSession()
{
    const auto peer = loggedInPeer(Road::Relay);
    QVERIFY(peer);
    peer->Send(packetUdp(Enums::RC_ClientGoodbye, Enums::RC_ClientGoodbye, 0, 1, "105"));
    QTRY_COMPARE(manager->Goodbyes(), 1);
    // A new login afterwards starts a new session with a new id.
    const quint8 firstId = peer->Received().first().Id;
    peer->Send(onRoad(Road::Relay, packetUdp(Enums::RC_Login, 0, 3, 0, loginText())));
    QTRY_COMPARE(peer->ReceivedWithCode(Enums::RC_Login).size(), 2);
    QVERIFY(peer->ReceivedWithCode(Enums::RC_WorkerPacket).last().Id != firstId);
}

void tst_Standin::badFrameSizeDropsConnection_data()
{
    QTest::addColumn<qint32>("length");

    QTest::newRow("negative") << qint32(-5);
    QTest::newRow("shorter than a header") << qint32(3);
    QTest::newRow("beyond any frame") << qint32(packetTcp::MaxFrameLength + 1);
    QTest::newRow("largest") << qint32(0x7fffffff);
}

void tst_Standin::badFrameSizeDropsConnection()
{
    QFETCH(qint32, length);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, manager->TcpPort());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    QByteArray field(4, '\0');
    qToBigEndian(length, field.data());
    socket.write(field + QByteArray(16, 'x'));
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(manager->BrokenTcpConnections(), 1);
    // The port still serves others.
    QCOMPARE(askOverTcp({packetUdp(112, 0, 0, 0, "112")}, 1).size(), 1);
}

void tst_Standin::stopsByItself()
{
    const quint16 tcpPort = manager->TcpPort();
    QSignalSpy managerStopped(manager.get(), &standinManager::Stopped);
    QSignalSpy relayStopped(relay.get(), &standinRelay::Stopped);
    manager->SetLifetime(200);
    relay->SetLifetime(200);
    QTRY_COMPARE(managerStopped.count(), 1);
    QTRY_COMPARE(relayStopped.count(), 1);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, tcpPort);
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

QTEST_GUILESS_MAIN(tst_Standin)
#include "tst_standin.moc"
