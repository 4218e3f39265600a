#include "standindtlsserver.h"

#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>

namespace {
QString peerName(const QHostAddress &address, quint16 port)
{
    return address.toString() + QLatin1Char(':') + QString::number(port);
}

// A client that starts over from the same port sends a plain ClientHello: a handshake record
// of epoch 0, which the established session cannot decrypt.
bool isNewHello(const QByteArray &datagram)
{
    return datagram.size() > 13 && datagram.at(0) == 22 && datagram.at(3) == 0 &&
           datagram.at(4) == 0;
}
} // namespace

standinDtlsServer::standinDtlsServer(const QByteArray &preSharedKey, QObject *parent)
    : QObject(parent), m_preSharedKey(preSharedKey)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &standinDtlsServer::readyRead);
}

standinDtlsServer::~standinDtlsServer()
{
    Stop();
}

bool standinDtlsServer::Listen(quint16 port)
{
    return m_socket.bind(QHostAddress::LocalHost, port);
}

void standinDtlsServer::Stop()
{
    for (const auto &dtls : qAsConst(m_peers)) {
        if (dtls->isConnectionEncrypted())
            dtls->shutdown(&m_socket);
    }
    m_peers.clear();
    m_socket.close();
}

void standinDtlsServer::Send(const QString &peer, const QByteArray &datagram)
{
    const auto dtls = m_peers.value(peer);
    if (dtls && dtls->isConnectionEncrypted())
        dtls->writeDatagramEncrypted(&m_socket, datagram);
}

void standinDtlsServer::readyRead()
{
    // A burst is read in one go, but never endlessly.
    for (int i = 0; i < 256 && m_socket.hasPendingDatagrams(); ++i)
        readDatagram();
}

void standinDtlsServer::readDatagram()
{
    const qint64 size = m_socket.pendingDatagramSize();
    QByteArray datagram(int(qMax<qint64>(size, 0)), Qt::Uninitialized);
    QHostAddress address;
    quint16 port = 0;
    const qint64 read = m_socket.readDatagram(datagram.data(), datagram.size(), &address, &port);
    if (read <= 0)
        return;
    datagram.resize(int(read));
    const QString peer = peerName(address, port);
    const auto dtls = m_peers.value(peer);
    if (!dtls) {
        startPeer(peer, address, port, datagram);
        return;
    }
    if (!dtls->isConnectionEncrypted()) {
        handshake(peer, dtls.get(), datagram);
        return;
    }
    if (isNewHello(datagram)) {
        m_peers.remove(peer);
        emit PeerClosed(peer);
        startPeer(peer, address, port, datagram);
        return;
    }
    const QByteArray plain = dtls->decryptDatagram(&m_socket, datagram);
    if (dtls->dtlsError() == QDtlsError::RemoteClosedConnectionError) {
        m_peers.remove(peer);
        emit PeerClosed(peer);
        return;
    }
    if (!plain.isEmpty())
        emit DatagramReceived(peer, plain);
}

void standinDtlsServer::startPeer(const QString &peer, const QHostAddress &address, quint16 port,
                                  const QByteArray &hello)
{
    if (m_peers.size() >= MaxPeers)
        return;
    // The cookie exchange keeps a spoofed address from costing a session.
    if (!m_verifier.verifyClient(&m_socket, hello, address, port))
        return;
    auto dtls = std::make_shared<QDtls>(QSslSocket::SslServerMode);
    QSslConfiguration configuration = QSslConfiguration::defaultDtlsConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    dtls->setDtlsConfiguration(configuration);
    dtls->setPeer(address, port);
    connect(dtls.get(), &QDtls::pskRequired, this, &standinDtlsServer::providePsk);
    QDtls *raw = dtls.get();
    connect(raw, &QDtls::handshakeTimeout, this, [this, raw] { raw->handleTimeout(&m_socket); });
    m_peers.insert(peer, dtls);
    handshake(peer, dtls.get(), m_verifier.verifiedHello());
}

void standinDtlsServer::handshake(const QString &peer, QDtls *dtls, const QByteArray &datagram)
{
    if (!dtls->doHandshake(&m_socket, datagram)) {
        m_peers.remove(peer);
        return;
    }
    if (dtls->isConnectionEncrypted())
        ++m_handshakes;
}

void standinDtlsServer::providePsk(QSslPreSharedKeyAuthenticator *auth)
{
    m_identities.append(auth->identity());
    auth->setPreSharedKey(m_preSharedKey);
}
