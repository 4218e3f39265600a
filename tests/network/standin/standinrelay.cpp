#include "standinrelay.h"

#include "core/enums.h"
#include "network/packetudp.h"
#include "network/udpfragment.h"
#include "standindtlsserver.h"
#include "standinmanager.h"

#include <QDataStream>
#include <QJsonDocument>

standinRelay::standinRelay(standinManager *manager, const QByteArray &preSharedKey, QObject *parent)
    : QObject(parent), m_manager(manager), m_hello(new standinDtlsServer(preSharedKey, this)),
      m_forward(new standinDtlsServer(preSharedKey, this))
{
    connect(m_hello, &standinDtlsServer::DatagramReceived, this, &standinRelay::helloReceived);
    manager->AttachSessions(m_forward, true);
    m_lifetime.setSingleShot(true);
    m_lifetime.setInterval(DefaultLifetimeMs);
    connect(&m_lifetime, &QTimer::timeout, this, &standinRelay::Stop);
}

standinRelay::~standinRelay()
{
    Stop();
}

bool standinRelay::Start()
{
    if (!m_hello->Listen() || !m_forward->Listen())
        return false;
    m_lifetime.start();
    return true;
}

void standinRelay::Stop()
{
    m_lifetime.stop();
    m_hello->Stop();
    m_forward->Stop();
    emit Stopped();
}

quint16 standinRelay::HelloPort() const
{
    return m_hello->Port();
}

quint16 standinRelay::ForwardPort() const
{
    return m_forward->Port();
}

void standinRelay::SetLifetime(int ms)
{
    m_lifetime.setInterval(ms);
    if (m_lifetime.isActive())
        m_lifetime.start();
}

void standinRelay::SetLanAddresses(const QStringList &ipv4, const QList<QHostAddress> &others)
{
    m_ipv4 = ipv4;
    m_others = others;
}

QJsonObject standinRelay::Answer() const
{
    QByteArray lan4;
    for (const QString &text : m_ipv4) {
        const quint32 address = QHostAddress(text).toIPv4Address();
        for (int shift = 24; shift >= 0; shift -= 8)
            lan4.append(char((address >> shift) & 0xFF));
    }
    QByteArray lan6;
    QDataStream stream(&lan6, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_2);
    for (const QHostAddress &address : m_others)
        stream << address;

    QJsonObject answer{
        {QStringLiteral("V"), QStringLiteral("6.1")},
        {QStringLiteral("L4"), QString::fromLatin1(lan4.toBase64())},
        {QStringLiteral("L6"), QString::fromLatin1(lan6.toBase64())},
        {QStringLiteral("LPU"), QString::number(m_manager->TcpPort())},
        {QStringLiteral("LPT"), QString::number(m_manager->UdpPort())},
        {QStringLiteral("FP"), QStringLiteral("0")},
        {QStringLiteral("MP"), QString::number(ForwardPort())},
    };
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it) {
        if (it.value().isNull())
            answer.remove(it.key());
        else
            answer.insert(it.key(), it.value());
    }
    return answer;
}

void standinRelay::helloReceived(const QString &peer, const QByteArray &datagram)
{
    udpFragment piece;
    if (udpFragment::Read(datagram, &piece) != udpFragment::Error::None || piece.Count != 1)
        return;
    packetUdp hello = piece.Header;
    if (hello.Code != Enums::RC_ClientHello || !packetUdp::Uncompress(piece.Bytes, &hello.Payload))
        return;
    m_hellos.append(QJsonDocument::fromJson(hello.Payload).object());
    const packetUdp answer(1, 0, 0, 0, QJsonDocument(Answer()).toJson(QJsonDocument::Compact));
    const QList<QByteArray> datagrams =
        answer.GetPieces(1, piece.TimeUnit, {}, m_manager->PieceSize());
    for (const QByteArray &answerDatagram : datagrams)
        m_hello->Send(peer, answerDatagram);
}
