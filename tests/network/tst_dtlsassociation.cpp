#include "network/dtlsassociation.h"
#include "network/packetudp.h"
#include "network/udpfragment.h"
#include "standindtlsserver.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {
const QString Loopback = QStringLiteral("127.0.0.1");

std::unique_ptr<standinDtlsServer> startServer(const QByteArray &key)
{
    auto server = std::make_unique<standinDtlsServer>(key);
    if (!server->Listen())
        return nullptr;
    return server;
}

std::unique_ptr<DtlsAssociation> associate(quint16 port,
                                           const QString &project = QStringLiteral("Base"))
{
    auto association = std::make_unique<DtlsAssociation>(
        Loopback, port, project, DtlsAssociation::DefaultPreSharedKey(), 100);
    association->startHandshake();
    return association;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}
} // namespace

class tst_DtlsAssociation : public QObject
{
    Q_OBJECT
private slots:
    void handshakeSignalsReadyOnce();
    void identityIsLatin1ProjectName_data();
    void identityIsLatin1ProjectName();
    void wrongKeyGivesNoConnection();
    void restartEndsInNewHandshake_data();
    void restartEndsInNewHandshake();
    void datagramsBothWays();
    void closeSilencesTheAssociation();
    void peerShutdownIsReported();
    void handshakeWithRealPeer();
};

void tst_DtlsAssociation::handshakeSignalsReadyOnce()
{
    const auto server = startServer(DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(server);
    const auto association = associate(server->Port());
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QSignalSpy errors(association.get(), &DtlsAssociation::errorMessage);
    // Asking again while the handshake runs starts no second one.
    association->startHandshake();
    QTRY_COMPARE(ready.count(), 1);
    QTest::qWait(300);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(server->Handshakes(), 1);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
}

void tst_DtlsAssociation::identityIsLatin1ProjectName_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QByteArray>("identity");

    QTest::newRow("plain") << QStringLiteral("Base") << QByteArray("Base");
    QTest::newRow("latin-1 letters")
        << QStringLiteral("B\u00e4se \u00e9t\u00e9") << QByteArray("B\xe4se \xe9t\xe9");
    QTest::newRow("beyond latin-1")
        << QStringLiteral("\u0411\u0430\u0437\u0430 1") << QByteArray("???? 1");
}

void tst_DtlsAssociation::identityIsLatin1ProjectName()
{
    QFETCH(QString, project);
    QFETCH(QByteArray, identity);
    QCOMPARE(DtlsAssociation::Identity(project), identity);

    const auto server = startServer(DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(server);
    const auto association = associate(server->Port(), project);
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(server->Identities(), QList<QByteArray>{identity});
}

void tst_DtlsAssociation::wrongKeyGivesNoConnection()
{
    const auto server = startServer(QByteArray::fromHex("00112233"));
    QVERIFY(server);
    const auto association = associate(server->Port());
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    // Records that do not decrypt are dropped silently; the handshake just never completes.
    QTRY_COMPARE_WITH_TIMEOUT(server->Identities(), QList<QByteArray>{"Base"}, 20000);
    QTest::qWait(3000);
    QVERIFY(ready.isEmpty());
    QCOMPARE(server->Identities(), QList<QByteArray>{"Base"});
    QCOMPARE(server->Handshakes(), 0);
}

void tst_DtlsAssociation::restartEndsInNewHandshake_data()
{
    QTest::addColumn<bool>("samePort");
    QTest::addColumn<bool>("closeFirst");

    QTest::newRow("another port") << false << false;
    QTest::newRow("same port") << true << false;
    QTest::newRow("same port after close") << true << true;
    QTest::newRow("another port after close") << false << true;
}

void tst_DtlsAssociation::restartEndsInNewHandshake()
{
    QFETCH(bool, samePort);
    QFETCH(bool, closeFirst);
    const auto first = startServer(DtlsAssociation::DefaultPreSharedKey());
    const auto second = startServer(DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(first && second);
    const auto association = associate(first->Port());
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QSignalSpy received(association.get(), &DtlsAssociation::DatagramReceived);
    QTRY_COMPARE(ready.count(), 1);
    if (closeFirst)
        association->Close();

    standinDtlsServer *target = samePort ? first.get() : second.get();
    QString peer;
    connect(target, &standinDtlsServer::DatagramReceived, this,
            [&peer](const QString &from, const QByteArray &) { peer = from; });
    association->Restart(target->Port());
    QTRY_COMPARE(ready.count(), 2);
    QCOMPARE(association->Port(), target->Port());
    QCOMPARE(target->Handshakes(), samePort ? 2 : 1);

    // The new connection carries datagrams both ways.
    association->SendEncryptedPacket(packetUdp(112, 0, 0, 1, "112"), 1, 100, {});
    QTRY_VERIFY(!peer.isEmpty());
    target->Send(peer, packetUdp(112, 0, 0, 1, "112").GetPieces(1, 100, {}, 100).first());
    QTRY_COMPARE(received.count(), 1);
}

void tst_DtlsAssociation::datagramsBothWays()
{
    const auto server = startServer(DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(server);
    const auto association = associate(server->Port());
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QSignalSpy received(association.get(), &DtlsAssociation::DatagramReceived);
    QSignalSpy atServer(server.get(), &standinDtlsServer::DatagramReceived);
    QTRY_COMPARE(ready.count(), 1);

    // Piece size 100: these bytes make several pieces; only the listed ones leave.
    QByteArray payload(600, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &byte : payload)
        byte = char(random.bounded(256));
    const packetUdp packet(4, 0, 3, 1, payload);
    const int pieces = packet.GetPieces(1, 100, {}, 100).size();
    QVERIFY(pieces > 3);
    association->SendEncryptedPacket(packet, 5, 100, {2, 0});
    QTRY_COMPARE(atServer.count(), 2);
    QTest::qWait(100);
    QCOMPARE(atServer.count(), 2);
    udpFragment piece;
    QCOMPARE(udpFragment::Read(atServer.at(0).at(1).toByteArray(), &piece), udpFragment::Error::None);
    QCOMPARE(int(piece.Index), 0);
    QCOMPARE(int(piece.Pause), 5);
    QCOMPARE(udpFragment::Read(atServer.at(1).at(1).toByteArray(), &piece), udpFragment::Error::None);
    QCOMPARE(int(piece.Index), 2);

    // Two datagrams waiting at once are both delivered, each once and whole.
    const QString peer = atServer.at(0).at(0).toString();
    server->Send(peer, "first");
    server->Send(peer, "second");
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("first"));
    QCOMPARE(received.at(1).at(0).toByteArray(), QByteArray("second"));
    QCOMPARE(received.at(0).at(1).toString(), Loopback);
}

void tst_DtlsAssociation::closeSilencesTheAssociation()
{
    const auto server = startServer(DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(server);
    const auto association = associate(server->Port());
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QSignalSpy atServer(server.get(), &standinDtlsServer::DatagramReceived);
    QSignalSpy closed(server.get(), &standinDtlsServer::PeerClosed);
    QTRY_COMPARE(ready.count(), 1);
    association->SendEncryptedPacket(packetUdp(112, 0, 0, 1, "112"), 1, 100, {});
    QTRY_COMPARE(atServer.count(), 1);
    const QString peer = atServer.at(0).at(0).toString();

    QSignalSpy received(association.get(), &DtlsAssociation::DatagramReceived);
    QSignalSpy info(association.get(), &DtlsAssociation::infoMessage);
    QSignalSpy warnings(association.get(), &DtlsAssociation::warningMessage);
    QSignalSpy errors(association.get(), &DtlsAssociation::errorMessage);
    server->Send(peer, "before close");
    association->Close();
    // The shutdown alert reaches the peer; what still arrives raises nothing.
    QTRY_COMPARE(closed.count(), 1);
    server->Send(peer, "after close");
    QTest::qWait(200);
    QVERIFY(received.isEmpty());
    QVERIFY(info.isEmpty() && warnings.isEmpty() && errors.isEmpty());
}

void tst_DtlsAssociation::peerShutdownIsReported()
{
    const auto server = startServer(DtlsAssociation::DefaultPreSharedKey());
    QVERIFY(server);
    const auto association = associate(server->Port());
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QSignalSpy errors(association.get(), &DtlsAssociation::errorMessage);
    QTRY_COMPARE(ready.count(), 1);
    server->Stop();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Base: shutdown alert received"));
}

void tst_DtlsAssociation::handshakeWithRealPeer()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("the openssl command is not installed");
    const quint16 port = freeUdpPort();
    QProcess peer;
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(openssl, {QStringLiteral("s_server"), QStringLiteral("-dtls1_2"),
                         QStringLiteral("-nocert"), QStringLiteral("-psk"),
                         QString::fromLatin1(DtlsAssociation::DefaultPreSharedKey().toHex()),
                         QStringLiteral("-psk_identity"), QStringLiteral("Base"),
                         QStringLiteral("-accept"), QStringLiteral("127.0.0.1:%1").arg(port),
                         QStringLiteral("-naccept"), QStringLiteral("1")});
    QVERIFY(peer.waitForStarted(TIRN_TRY_MS));
    QByteArray output;
    QDeadlineTimer listening(TIRN_TRY_MS);
    while (!output.contains("ACCEPT") && !listening.hasExpired() &&
           peer.state() == QProcess::Running) {
        peer.waitForReadyRead(100);
        output += peer.readAll();
    }
    QVERIFY2(output.contains("ACCEPT"), output.constData());

    const auto association = associate(port);
    QSignalSpy ready(association.get(), &DtlsAssociation::EncryptedConnectionReady);
    QTRY_COMPARE(ready.count(), 1);
    // The peer decrypts what the association sends: it echoes the bytes to its output.
    association->SendEncryptedPacket(packetUdp(112, 0, 0, 1, "112"), 1, 100, {});
    QDeadlineTimer echoed(TIRN_TRY_MS);
    while (!output.contains("TIR") && !echoed.hasExpired()) {
        peer.waitForReadyRead(100);
        output += peer.readAll();
    }
    peer.kill();
    peer.waitForFinished(5000);
    QVERIFY2(output.contains("TIR"), output.constData());
}

QTEST_GUILESS_MAIN(tst_DtlsAssociation)
#include "tst_dtlsassociation.moc"
