#include "network/serverinformation.h"

#include <QDataStream>
#include <QHostAddress>
#include <QTest>

namespace {
QString lan4(const QList<QByteArray> &groups)
{
    QByteArray bytes;
    for (const QByteArray &group : groups)
        bytes += group;
    return QString::fromLatin1(bytes.toBase64());
}

QString lan6(const QList<QHostAddress> &addresses)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_2);
    for (const QHostAddress &address : addresses)
        stream << address;
    return QString::fromLatin1(bytes.toBase64());
}
} // namespace

class tst_ServerInformation : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void ports_data();
    void ports();
};

void tst_ServerInformation::addresses_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("ipv4");
    QTest::addColumn<QStringList>("others");

    const QString l4 = QStringLiteral("L4");
    const QString l6 = QStringLiteral("L6");
    QTest::newRow("nothing given") << QJsonObject() << QStringList{"127.0.0.1"} << QStringList();
    // Sorted as texts: the loopback address falls among the others.
    QTest::newRow("sorted as texts")
        << QJsonObject{{l4, lan4({QByteArray("\xC0\xA8\x01\x05", 4),
                                  QByteArray("\x0A\x00\x00\xFF", 4)})}}
        << QStringList{"10.0.0.255", "127.0.0.1", "192.168.1.5"} << QStringList();
    QTest::newRow("loopback once") << QJsonObject{{l4, lan4({QByteArray("\x7F\x00\x00\x01", 4),
                                                             QByteArray("\x7F\x00\x00\x01", 4)})}}
                                   << QStringList{"127.0.0.1"} << QStringList();
    QTest::newRow("partial group ignored")
        << QJsonObject{{l4, lan4({QByteArray("\x0A\x01\x02\x03\x0A", 5)})}}
        << QStringList{"10.1.2.3", "127.0.0.1"} << QStringList();
    QTest::newRow("null addresses skipped")
        << QJsonObject{{l6, lan6({QHostAddress(QStringLiteral("fe80::1")), QHostAddress(),
                                  QHostAddress(QStringLiteral("10.9.8.7"))})}}
        << QStringList{"127.0.0.1"} << QStringList{"fe80::1", "10.9.8.7"};
    QTest::newRow("truncated stream keeps what was whole")
        << QJsonObject{{l6, lan6({QHostAddress(QStringLiteral("::1"))}) + QStringLiteral("AQ==")}}
        << QStringList{"127.0.0.1"} << QStringList{"::1"};
}

void tst_ServerInformation::addresses()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, ipv4);
    QFETCH(QStringList, others);
    serverInformation info;
    info.ipv4 = QStringList{QStringLiteral("10.0.0.1")};
    info.Read(answer);
    QCOMPARE(info.ipv4, ipv4);
    QCOMPARE(info.others, others);
}

void tst_ServerInformation::ports_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QList<int>>("ports");
    // Ports in the order LPU, LPT, FP, MP; each was 7 before the answer.
    QTest::newRow("absent keys keep their ports") << QJsonObject() << QList<int>{7, 7, 7, 7};
    QTest::newRow("all given") << QJsonObject{{"LPU", "5001"},
                                              {"LPT", "5002"},
                                              {"FP", "5003"},
                                              {"MP", "65535"}}
                               << QList<int>{5001, 5002, 5003, 65535};
    QTest::newRow("no decimal number gives 0")
        << QJsonObject{{"LPU", "x"}, {"LPT", "70000"}, {"FP", "-1"}, {"MP", ""}}
        << QList<int>{0, 0, 0, 0};
}

void tst_ServerInformation::ports()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QList<int>, ports);
    serverInformation info;
    info.lanTcpPort = info.lanUdpPort = info.filePort = info.relayPort = 7;
    info.Read(answer);
    QCOMPARE((QList<int>{info.lanTcpPort, info.lanUdpPort, info.filePort, info.relayPort}), ports);
}

QTEST_GUILESS_MAIN(tst_ServerInformation)
#include "tst_serverinformation.moc"
