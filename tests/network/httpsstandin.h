#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// A small HTTPS server on 127.0.0.1 standing in for the outside web services. Its
// certificate is made with openssl at start and trusted only by the test process; started
// plain it speaks HTTP. It answers each path with a canned answer (or never, for a silent
// path), records every request and counts the requests per path.
class httpsStandIn : public QTcpServer
{
public:
    struct answer
    {
        int status = 200;
        QByteArray body{};
        bool silent = false;
        // Closes the connection without answering.
        bool close = false;
        // Answers with bytes that are no HTTP.
        bool garbage = false;
        // Answers this many milliseconds late.
        int delay = 0;
        QByteArray contentType = "application/json; charset=utf-8";
        // Sent as the Location header, for a redirect.
        QByteArray location{};
        // Sent before the answer: interim answers such as "HTTP/1.1 100 Continue\r\n\r\n".
        QByteArray interim{};
        // Kept back until Release().
        bool hold = false;
    };
    struct request
    {
        QByteArray method;
        // Path and query as sent.
        QByteArray target;
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    // Plain HTTP on 127.0.0.1; false when the port does not open.
    bool StartPlain()
    {
        m_plain = true;
        return listen(QHostAddress::LocalHost);
    }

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

    QString Address() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_plain ? QStringLiteral("http") : QStringLiteral("https"))
            .arg(serverPort());
    }

    // path: without query.
    void SetAnswer(const QByteArray &path, const answer &canned) { m_answers.insert(path, canned); }

    // The name=value pairs of a query (or of a form body) in order, decoded as a web server
    // decodes a form: "+" stands for a blank, then the percent-encoding is undone.
    static QList<QPair<QString, QString>> Pairs(const QByteArray &target)
    {
        const int mark = target.indexOf('?');
        const QByteArray query = mark < 0 ? target : target.mid(mark + 1);
        QList<QPair<QString, QString>> pairs;
        for (QByteArray part : query.split('&')) {
            if (part.isEmpty())
                continue;
            part.replace('+', ' ');
            const int equals = part.indexOf('=');
            const QByteArray name = equals < 0 ? part : part.left(equals);
            const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
            pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                          QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
        }
        return pairs;
    }

    // Sends the answers held so far, in the order their requests came.
    void Release()
    {
        const QList<QPair<QPointer<QTcpSocket>, QByteArray>> held = m_held;
        m_held.clear();
        for (const auto &answer : held) {
            if (!answer.first)
                continue;
            answer.first->write(answer.second);
            answer.first->disconnectFromHost();
        }
    }

    QList<request> requests;
    // Requests per path.
    QHash<QByteArray, int> counts;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (m_plain) {
            auto *socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            return;
        }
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
    void read(QTcpSocket *socket)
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
        ++counts[path];
        const answer canned = m_answers.value(path, answer{404, QByteArray(), false});
        if (canned.silent)
            return;
        if (canned.close) {
            socket->disconnectFromHost();
            return;
        }
        if (!canned.interim.isEmpty())
            socket->write(canned.interim);
        const QByteArray reply =
            canned.garbage
                ? QByteArray("\x01\x02 no status line\r\n\r\n\xff\xfe")
                : "HTTP/1.1 " + QByteArray::number(canned.status) +
                      " Status\r\nContent-Type: " + canned.contentType + "\r\n" +
                      (canned.location.isEmpty() ? QByteArray()
                                                 : "Location: " + canned.location + "\r\n") +
                      "Content-Length: " + QByteArray::number(canned.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + canned.body;
        if (canned.hold) {
            m_held.append({socket, reply});
            return;
        }
        if (canned.delay > 0) {
            QTimer::singleShot(canned.delay, socket, [socket, reply] {
                socket->write(reply);
                socket->disconnectFromHost();
            });
            return;
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QByteArray, answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held;
    bool m_plain = false;
};
