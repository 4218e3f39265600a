#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

// A proxy on a free loopback port in front of the test's WebDAV server. Each connection carries
// one request (the client's "Connection" header is made "close"). A request of the chosen
// method can be answered only up to half its announced body, after which the connection
// drops, or stalled: never forwarded and never answered.
class davProxy
{
public:
    enum class Fault { None, CutAtHalf, Stall };

    bool Start(quint16 target)
    {
        m_target = target;
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                accept(client);
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString Address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    void SetFault(const QByteArray &method, Fault fault)
    {
        m_method = method;
        m_fault = fault;
    }
    // Requests cut or stalled so far.
    int Faulted() const { return m_faulted; }

private:
    // One client connection and its way to the server.
    struct link : QObject
    {
        QTcpSocket *client = nullptr;
        QTcpSocket *server = nullptr;
        QByteArray head;
        bool headRead = false;
        // What the client sent before the server's connection was made.
        QByteArray pending;
        Fault fault = Fault::None;
        QByteArray answer;
    };

    void accept(QTcpSocket *client)
    {
        auto *l = new link;
        l->setParent(&m_server);
        l->client = client;
        client->setParent(l);
        QObject::connect(client, &QTcpSocket::readyRead, l, [this, l] { fromClient(l); });
        QObject::connect(client, &QTcpSocket::disconnected, l, [l] {
            if (l->server)
                l->server->abort();
            l->deleteLater();
        });
    }

    static QByteArray closingHead(const QByteArray &head)
    {
        QList<QByteArray> lines = head.split('\n');
        QList<QByteArray> kept;
        for (const QByteArray &line : lines) {
            if (!line.toLower().startsWith("connection:"))
                kept << line;
        }
        kept.insert(1, "Connection: close\r");
        return kept.join('\n');
    }

    void fromClient(link *l)
    {
        const QByteArray data = l->client->readAll();
        if (l->headRead) {
            if (l->server && l->server->state() == QAbstractSocket::ConnectedState)
                l->server->write(data);
            else
                l->pending += data;
            return;
        }
        l->head += data;
        const int end = l->head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        l->headRead = true;
        const QByteArray head = l->head.left(end);
        const QByteArray rest = l->head.mid(end);
        if (m_fault != Fault::None && head.startsWith(m_method + ' ')) {
            l->fault = m_fault;
            ++m_faulted;
        }
        if (l->fault == Fault::Stall)
            return;
        l->server = new QTcpSocket(l);
        QObject::connect(l->server, &QTcpSocket::readyRead, l, [l] {
            if (l->fault == Fault::CutAtHalf)
                l->answer += l->server->readAll();
            else
                l->client->write(l->server->readAll());
        });
        QObject::connect(l->server, &QTcpSocket::disconnected, l, [l] {
            if (l->fault == Fault::CutAtHalf)
                l->client->write(halfAnswer(l->answer + l->server->readAll()));
            l->client->disconnectFromHost();
        });
        l->pending = closingHead(head) + rest;
        QObject::connect(l->server, &QTcpSocket::connected, l,
                         [l] { l->server->write(l->pending); });
        l->server->connectToHost(QHostAddress::LocalHost, m_target);
    }

    // The head and half of the announced body.
    static QByteArray halfAnswer(const QByteArray &answer)
    {
        const int end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return answer;
        qint64 length = answer.size() - end - 4;
        for (const QByteArray &line : answer.left(end).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        return answer.left(end + 4 + int(length / 2));
    }

    QTcpServer m_server;
    quint16 m_target = 0;
    QByteArray m_method;
    Fault m_fault = Fault::None;
    int m_faulted = 0;
};
