#include "network/dtlsassociation.h"

#include "network/packetudp.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QThread>

QByteArray DtlsAssociation::DefaultPreSharedKey()
{
    return QByteArray::fromHex("5a17c3e08b42");
}

QByteArray DtlsAssociation::Identity(const QString &projectName)
{
    return projectName.toLatin1();
}

DtlsAssociation::DtlsAssociation(const QString &address, quint16 port, const QString &projectName,
                                 const QByteArray &preSharedKey, quint16 pieceSize)
    : address(address), projectName(projectName), dtls(QSslSocket::SslClientMode), port(port),
      m_preSharedKey(preSharedKey), m_pieceSize(pieceSize)
{
    configure();
    connect(&dtls, &QDtls::handshakeTimeout, this, &DtlsAssociation::handshakeTimeout);
    connect(&dtls, &QDtls::pskRequired, this, &DtlsAssociation::pskRequired);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 0);
    // Connected before the signals: when the socket connects at once, the caller's
    // startHandshake() starts the handshake; otherwise udpSocketConnected() does.
    socket.connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    connect(&socket, &QUdpSocket::readyRead, this, &DtlsAssociation::readyRead);
    connect(&socket, &QUdpSocket::connected, this, &DtlsAssociation::udpSocketConnected);
}

DtlsAssociation::~DtlsAssociation() = default;

void DtlsAssociation::configure()
{
    QSslConfiguration configuration = QSslConfiguration::defaultDtlsConfiguration();
    // The pre-shared key authenticates both sides; there are no certificates to verify.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    dtls.setPeer(QHostAddress(address), port, QString());
    dtls.setDtlsConfiguration(configuration);
}

void DtlsAssociation::udpSocketConnected()
{
    emit infoMessage(tr("%1: UDP socket is now in ConnectedState, continue with handshake ...")
                         .arg(projectName));
    startHandshake();
}

void DtlsAssociation::startHandshake()
{
    if (socket.state() != QAbstractSocket::ConnectedState) {
        emit infoMessage(tr("%1: connecting UDP socket first ...").arg(projectName));
        return;
    }
    // Both the connected signal and the caller may ask; one handshake is enough.
    if (dtls.handshakeState() != QDtls::HandshakeNotStarted)
        return;
    if (dtls.doHandshake(&socket)) {
        emit infoMessage(tr("%1: starting a handshake").arg(projectName));
        return;
    }
    emit errorMessage(
        tr("%1: failed to start a handshake - %2").arg(projectName, dtls.dtlsErrorString()));
    if (dtls.dtlsError() == QDtlsError::PeerVerificationError)
        dtls.abortHandshake(&socket);
}

void DtlsAssociation::pskRequired(QSslPreSharedKeyAuthenticator *auth)
{
    emit infoMessage(tr("%1: providing pre-shared key ...").arg(projectName));
    auth->setIdentity(Identity(projectName));
    auth->setPreSharedKey(m_preSharedKey);
}

void DtlsAssociation::handshakeTimeout()
{
    if (!dtls.handleTimeout(&socket))
        emit errorMessage(
            tr("%1: failed to re-transmit - %2").arg(projectName, dtls.dtlsErrorString()));
}

void DtlsAssociation::readyRead()
{
    if (!socket.hasPendingDatagrams())
        return;
    QByteArray datagram(int(qMax<qint64>(socket.pendingDatagramSize(), 0)), Qt::Uninitialized);
    const qint64 bytesRead = socket.readDatagram(datagram.data(), datagram.size());
    if (bytesRead <= 0) {
        emit warningMessage(tr("%1: spurious read notification?").arg(projectName));
        return;
    }
    datagram.resize(int(bytesRead));

    if (dtls.isConnectionEncrypted()) {
        const QByteArray plain = dtls.decryptDatagram(&socket, datagram);
        if (dtls.dtlsError() == QDtlsError::RemoteClosedConnectionError) {
            emit errorMessage(tr("%1: shutdown alert received").arg(projectName));
            socket.close();
            return;
        }
        if (plain.isEmpty()) {
            emit warningMessage(tr("%1: zero-length datagram received?").arg(projectName));
            return;
        }
        emit DatagramReceived(plain, socket.peerAddress().toString());
        return;
    }

    if (!dtls.doHandshake(&socket, datagram)) {
        emit errorMessage(tr("%1: handshake error - %2").arg(projectName, dtls.dtlsErrorString()));
        return;
    }
    if (dtls.isConnectionEncrypted())
        emit EncryptedConnectionReady();
}

void DtlsAssociation::SendEncryptedPacket(const packetUdp &packet, quint16 pause, quint16 timeUnit,
                                          const QList<quint16> &only)
{
    const QList<QByteArray> datagrams =
        packet.GetPieces(quint8(pause & 0xFF), quint8(timeUnit & 0xFF), only, m_pieceSize);
    if (datagrams.isEmpty() && only.isEmpty())
        emit errorMessage(tr("%1: packet too large to send").arg(projectName));
    for (const QByteArray &datagram : datagrams) {
        dtls.writeDatagramEncrypted(&socket, datagram);
        socket.flush();
        QThread::usleep(pause);
    }
}

void DtlsAssociation::Close()
{
    blockSignals(true);
    dtls.blockSignals(true);
    if (dtls.isConnectionEncrypted())
        dtls.shutdown(&socket);
}

void DtlsAssociation::Restart(quint16 newPort)
{
    blockSignals(false);
    dtls.blockSignals(false);
    const bool moved = newPort != port;
    port = newPort;
    // A completed or half-done handshake must end before a new one can start, also at the
    // same port.
    if (dtls.isConnectionEncrypted())
        dtls.shutdown(&socket);
    else if (dtls.handshakeState() != QDtls::HandshakeNotStarted)
        dtls.abortHandshake(&socket);
    if (moved)
        socket.disconnectFromHost();
    configure();
    if (socket.state() == QAbstractSocket::ConnectedState)
        startHandshake();
    else
        socket.connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}
