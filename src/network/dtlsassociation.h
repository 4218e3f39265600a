#pragma once

#include <QByteArray>
#include <QDtls>
#include <QList>
#include <QObject>
#include <QString>
#include <QUdpSocket>

class QSslPreSharedKeyAuthenticator;
class packetUdp;

// One DTLS-protected datagram channel to one address and port, authenticated with a
// pre-shared key. It knows nothing of packet codes: it sends the datagrams of a packet and
// hands decrypted datagrams upwards.
class DtlsAssociation : public QObject
{
    Q_OBJECT
public:
    // The key the Manager and the relay hold out of the box; the setting defaults to it.
    static QByteArray DefaultPreSharedKey();
    // The project name in Latin-1, characters outside it as question marks.
    static QByteArray Identity(const QString &projectName);

    DtlsAssociation(const QString &address, quint16 port, const QString &projectName,
                    const QByteArray &preSharedKey, quint16 pieceSize);
    ~DtlsAssociation() override;

    void startHandshake();
    // Sends the packet's datagrams (only the listed pieces, or all), sleeping pause
    // microseconds after each.
    void SendEncryptedPacket(const packetUdp &packet, quint16 pause, quint16 timeUnit,
                             const QList<quint16> &only);
    void Close();
    // Points the association at a new port of the same address, or repeats the handshake at
    // the same port; a closed association speaks again.
    void Restart(quint16 newPort);

    quint16 Port() const { return port; }

signals:
    void errorMessage(const QString &message);
    void warningMessage(const QString &message);
    void infoMessage(const QString &message);
    void EncryptedConnectionReady();
    void DatagramReceived(const QByteArray &decryptedData, const QString &senderIp);

private slots:
    void udpSocketConnected();
    void readyRead();
    void handshakeTimeout();
    void pskRequired(QSslPreSharedKeyAuthenticator *auth);

private:
    void configure();

    QString address;
    QString projectName;
    QUdpSocket socket;
    QDtls dtls;
    quint16 port;
    QByteArray m_preSharedKey;
    quint16 m_pieceSize;
};
