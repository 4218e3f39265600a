#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A proxy on a free loopback port in front of the test's WebDAV server. Each connection carries
// one request (the client's "Connection" header is made "close"). A request of the chosen
// method can be answered only up to half its announced body, after which the connection
// drops, or stalled: never forwarded and never answered. Its body can also be read slowly, a
// slice at a time for a number of ticks, after which the rest is read at once (Trickle) or
// never (TrickleThenStall); a body larger than the slices and the sockets' buffers keeps its
// sender waiting for room all the while. A GET's answer trickles in the same way to the
// client.
class davProxy
{
public:
    enum class Fault { None, CutAtHalf, Stall, Trickle, TrickleThenStall };
    static constexpr int TrickleBytes = 128 * 1024;
    static constexpr int TrickleMs = 100;
    static constexpr int TrickleTicks = 160;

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
    // Requests cut, stalled or trickled so far.
    int Faulted() const { return m_faulted; }
    // A body larger than what the trickle's ticks read and the sockets' buffers hold, so that
    // its sending outlasts the ticks; its bytes differ from their neighbours.
    static QByteArray TrickledBody()
    {
        QByteArray body(38 * 1024 * 1024, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i % 251);
        return body;
    }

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
        // The body is read by the trickle's ticks only.
        bool trickling = false;
        // The answer goes to the client by the trickle's ticks only, until the server's end.
        bool answerTrickling = false;
        bool serverDone = false;
        int ticks = 0;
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

    static void forward(link *l, const QByteArray &data)
    {
        if (l->server && l->server->state() == QAbstractSocket::ConnectedState)
            l->server->write(data);
        else
            l->pending += data;
    }

    void fromClient(link *l)
    {
        if (l->trickling)
            return;
        const QByteArray data = l->client->readAll();
        if (l->headRead) {
            forward(l, data);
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
        if (l->fault == Fault::Trickle || l->fault == Fault::TrickleThenStall) {
            if (head.startsWith("GET "))
                startAnswerTrickle(l);
            else
                startTrickle(l);
        }
        QObject::connect(l->server, &QTcpSocket::readyRead, l, [l] {
            if (l->fault == Fault::CutAtHalf || l->answerTrickling)
                l->answer += l->server->readAll();
            else
                l->client->write(l->server->readAll());
        });
        QObject::connect(l->server, &QTcpSocket::disconnected, l, [l] {
            if (l->fault == Fault::CutAtHalf)
                l->client->write(halfAnswer(l->answer + l->server->readAll()));
            if (l->answerTrickling) {
                l->answer += l->server->readAll();
                l->serverDone = true;
                return;
            }
            l->client->disconnectFromHost();
        });
        l->pending = closingHead(head) + rest;
        QObject::connect(l->server, &QTcpSocket::connected, l,
                         [l] { l->server->write(l->pending); });
        l->server->connectToHost(QHostAddress::LocalHost, m_target);
    }

    // Qt's buffer and the kernel's are kept small, so that the client's sending follows the
    // ticks' reading.
    static void startTrickle(link *l)
    {
        l->trickling = true;
        l->client->setReadBufferSize(TrickleBytes);
        l->client->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
        auto *tick = new QTimer(l);
        tick->setTimerType(Qt::PreciseTimer);
        QObject::connect(tick, &QTimer::timeout, l, [l, tick] {
            forward(l, l->client->read(TrickleBytes));
            if (++l->ticks < TrickleTicks)
                return;
            tick->stop();
            if (l->fault == Fault::TrickleThenStall)
                return;
            l->trickling = false;
            l->client->setReadBufferSize(0);
            forward(l, l->client->readAll());
        });
        tick->start(TrickleMs);
    }

    // The server's answer is kept and handed on a slice a tick; after the ticks the rest goes
    // at once (Trickle) or never (TrickleThenStall).
    static void startAnswerTrickle(link *l)
    {
        l->answerTrickling = true;
        auto *tick = new QTimer(l);
        tick->setTimerType(Qt::PreciseTimer);
        QObject::connect(tick, &QTimer::timeout, l, [l, tick] {
            const bool last = ++l->ticks >= TrickleTicks;
            if (last && l->fault == Fault::TrickleThenStall) {
                tick->stop();
                return;
            }
            const int slice = last ? l->answer.size() : qMin(TrickleBytes, int(l->answer.size()));
            l->client->write(l->answer.left(slice));
            l->answer.remove(0, slice);
            if (l->serverDone && l->answer.isEmpty()) {
                tick->stop();
                l->client->disconnectFromHost();
            }
        });
        tick->start(TrickleMs);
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
