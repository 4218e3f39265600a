#pragma once

#include <QByteArray>
#include <QDtls>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <memory>

class QSslPreSharedKeyAuthenticator;

// The server side of DTLS with a pre-shared key on one loopback UDP port: answers handshakes,
// decrypts datagrams, and encrypts what is sent to a peer. Peers are named "address:port".
class standinDtlsServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxPeers = 32;

    explicit standinDtlsServer(const QByteArray &preSharedKey, QObject *parent = nullptr);
    ~standinDtlsServer() override;

    bool Listen(quint16 port = 0);
    quint16 Port() const { return m_socket.localPort(); }
    void Send(const QString &peer, const QByteArray &datagram);
    void Stop();

    // Identities the peers presented, in the order of their handshakes.
    QList<QByteArray> Identities() const { return m_identities; }
    int Handshakes() const { return m_handshakes; }

signals:
    void DatagramReceived(const QString &peer, const QByteArray &datagram);
    void PeerClosed(const QString &peer);

private slots:
    void readyRead();

private:
    void readDatagram();
    void startPeer(const QString &peer, const QHostAddress &address, quint16 port,
                   const QByteArray &hello);
    void handshake(const QString &peer, QDtls *dtls, const QByteArray &datagram);
    void providePsk(QSslPreSharedKeyAuthenticator *auth);

    QByteArray m_preSharedKey;
    QUdpSocket m_socket;
    QDtlsClientVerifier m_verifier;
    QHash<QString, std::shared_ptr<QDtls>> m_peers;
    QList<QByteArray> m_identities;
    int m_handshakes = 0;
};
