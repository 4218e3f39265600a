#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

// A small HTTPS server on 127.0.0.1 standing in for the outside web services of the macros.
// Its certificate is made with openssl at start and trusted only by the test process. It
// answers each path with a canned answer (or never, for a silent path) and records every
// request.
class httpsStandIn : public QTcpServer
{
public:
    struct answer
    {
        int status = 200;
        QByteArray body;
        bool silent = false;
    };
    struct request
    {
        QByteArray method;
        // Path and query as sent.
        QByteArray target;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    // False when openssl or TLS is missing, or the port does not open.
    bool Start()
    {
        if (!QSslSocket::supportsSsl() || !m_dir.isValid())
            return false;
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                       cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        QFile certFile(cert);
        QFile keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return false;
        m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
        m_key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
        return !m_certificate.isNull() && !m_key.isNull() && listen(QHostAddress::LocalHost);
    }

    // Lets this process's TLS connections trust the stand-in's certificate.
    void TrustInThisProcess() const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(m_certificate);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    QString Address() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    // path: without query.
    void SetAnswer(const QByteArray &path, const answer &canned) { m_answers.insert(path, canned); }

    QList<request> requests;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { read(socket); });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    void read(QSslSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        request seen;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        seen.method = first.value(0);
        seen.target = first.value(1);
        for (const QByteArray &line : lines.mid(1)) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                seen.headers.insert(line.left(colon).trimmed().toLower(),
                                    line.mid(colon + 1).trimmed());
        }
        const int length = seen.headers.value("content-length").toInt();
        if (buffer.size() < end + 4 + length)
            return;
        seen.body = buffer.mid(end + 4, length);
        m_buffers.remove(socket);
        requests << seen;
        const QByteArray path = seen.target.left(
            seen.target.indexOf('?') < 0 ? seen.target.size() : seen.target.indexOf('?'));
        const answer canned = m_answers.value(path, answer{404, QByteArray(), false});
        if (canned.silent)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(canned.status) +
                      " Status\r\nContent-Type: application/json; charset=utf-8\r\n"
                      "Content-Length: " +
                      QByteArray::number(canned.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      canned.body);
        socket->disconnectFromHost();
    }

    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QByteArray, answer> m_answers;
    QHash<QSslSocket *, QByteArray> m_buffers;
};
