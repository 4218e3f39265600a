#include "standinmanager.h"

#include "core/enums.h"
#include "core/str.h"
#include "network/packettcp.h"
#include "standindtlsserver.h"
#include "standinhandler.h"
#include "standinsession.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

#include <utility>

standinManager::standinManager(const QByteArray &preSharedKey, QObject *parent)
    : QObject(parent), m_udp(new standinDtlsServer(preSharedKey, this))
{
    AttachSessions(m_udp, false);
    connect(&m_tcp, &QTcpServer::newConnection, this, &standinManager::tcpNewConnection);
    m_lifetime.setSingleShot(true);
    m_lifetime.setInterval(DefaultLifetimeMs);
    connect(&m_lifetime, &QTimer::timeout, this, &standinManager::Stop);
}

standinManager::~standinManager()
{
    Stop();
}

bool standinManager::Start()
{
    if (!m_udp->Listen() || !m_tcp.listen(QHostAddress::LocalHost))
        return false;
    m_lifetime.start();
    return true;
}

void standinManager::Stop()
{
    m_lifetime.stop();
    m_udp->Stop();
    m_tcp.close();
    qDeleteAll(m_sessions);
    m_sessions.clear();
    for (auto it = m_tcpClients.begin(); it != m_tcpClients.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
        delete it.value();
    }
    m_tcpClients.clear();
    emit Stopped();
}

quint16 standinManager::UdpPort() const
{
    return m_udp->Port();
}

void standinManager::SetLifetime(int ms)
{
    m_lifetime.setInterval(ms);
    if (m_lifetime.isActive())
        m_lifetime.start();
}

void standinManager::SetCredentials(const QString &login, const QString &password)
{
    m_login = login;
    m_password = password;
}

void standinManager::SetRefusal(int code, const QByteArray &text)
{
    m_refusalCode = code;
    m_refusalText = text;
}

void standinManager::AttachSessions(standinDtlsServer *server, bool relayed)
{
    connect(server, &standinDtlsServer::DatagramReceived, this,
            [this, server, relayed](const QString &peer, const QByteArray &datagram) {
                const auto key = qMakePair(server, peer);
                standinSession *session = m_sessions.value(key);
                if (!session) {
                    session = new standinSession(this, server, peer, relayed, this);
                    m_sessions.insert(key, session);
                }
                session->Receive(datagram);
                if (session->IsGone()) {
                    m_sessions.remove(key);
                    session->deleteLater();
                }
            });
    connect(server, &standinDtlsServer::PeerClosed, this, [this, server](const QString &peer) {
        if (standinSession *session = m_sessions.take(qMakePair(server, peer)))
            session->deleteLater();
    });
    // The relay may go first; its sessions must not outlive its port.
    connect(server, &QObject::destroyed, this, [this, server] {
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if (it.key().first == server) {
                delete it.value();
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
    });
}

packetUdp standinManager::confirmation(const packetUdp &packet, const standinClient &client)
{
    return packetUdp(Enums::RC_WorkerPacket, 0, packet.Number, client.id, "110");
}

quint8 standinManager::nextClientId()
{
    m_lastClientId = m_lastClientId == 255 ? 1 : m_lastClientId + 1;
    return m_lastClientId;
}

void standinManager::Push(int code, const QByteArray &text)
{
    for (standinSession *session : qAsConst(m_sessions)) {
        if (session->IsLoggedIn())
            session->Push(code, text);
    }
    for (auto it = m_tcpClients.cbegin(); it != m_tcpClients.cend(); ++it) {
        const standinClient &client = it.value()->client;
        if (client.id != 0 && !client.gone)
            tcpWrite(it.key(), packetUdp(qint8(code), 0, 0, client.id, text));
    }
}

QByteArray standinManager::resourceList() const
{
    QStringList items;
    const QFileInfoList files = QDir(m_resourceFolder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        items << file.fileName() + Str::Sep4() +
                     file.lastModified().toString(QStringLiteral("yyyyMMddHHmmss"));
    return items.join(Str::Sep3()).toUtf8();
}

void standinManager::ReleaseHeld()
{
    const QList<heldAnswers> held = std::exchange(m_held, {});
    for (const heldAnswers &answers : held) {
        for (const packetUdp &packet : answers.packets)
            answers.send(packet);
    }
}

QList<packetUdp> standinManager::Serve(const packetUdp &packet, standinClient *client,
                                       const sender &later)
{
    if (m_silent)
        return {};
    switch (packet.Code) {
    case Enums::RC_WorkerPacket:
        ++m_confirmationsReceived;
        return {};
    case 112:
        ++m_heartbeats;
        if (m_faults.silentHeartbeats)
            return {};
        return {packetUdp(112, 0, 0, client->id, packet.Payload)};
    case Enums::RC_ClientGoodbye:
        ++m_goodbyes;
        client->gone = true;
        return {};
    case 99:
        return {};
    default:
        break;
    }
    if (packet.Code != Enums::RC_Login)
        ++m_requestCopies;
    if (client->hasLast && packet.Number != 0 && packet.Code == client->lastCode &&
        packet.Number == client->lastNumber)
        return client->lastAnswers;

    QList<packetUdp> answers;
    if (packet.Code == Enums::RC_Login) {
        answers = login(packet, client);
    } else if ((packet.Code == Enums::RC_Resource || packet.Code == Enums::RC_ResourceChanged) &&
               !m_resourceFolder.isEmpty()) {
        if (!m_faults.withholdConfirmations)
            answers.append(confirmation(packet, *client));
        const QString name = QString::fromUtf8(packet.Payload);
        m_resourceRequests << name;
        QFile file(QDir(m_resourceFolder).filePath(QFileInfo(name).fileName()));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        answers.append(packetUdp(packet.Code, 0, packet.Number, client->id, bytes));
    } else {
        if (packet.Id != client->id)
            ++m_foreignIds;
        if (!m_faults.withholdConfirmations)
            answers.append(confirmation(packet, *client));
        ++m_handlerCalls;
        const QList<standinAnswer> handled =
            m_handler ? m_handler->Answer(packet.Code, packet.Payload) : QList<standinAnswer>();
        QList<packetUdp> served;
        for (const standinAnswer &answer : handled)
            served.append(packetUdp(qint8(answer.code), 0, packet.Number, client->id, answer.text));
        if (later && !served.isEmpty() && m_heldCodes.contains(packet.Code)) {
            m_held.append({served, later});
        } else if (later && !served.isEmpty() && m_crossingMs > 0) {
            QTimer::singleShot(int(m_random.bounded(quint32(m_crossingMs) + 1)), this,
                               [served, later] {
                                   for (const packetUdp &answer : served)
                                       later(answer);
                               });
        } else {
            answers.append(served);
        }
    }
    client->hasLast = true;
    client->lastCode = packet.Code;
    client->lastNumber = packet.Number;
    client->lastAnswers = answers;
    return answers;
}

QList<packetUdp> standinManager::login(const packetUdp &packet, standinClient *client)
{
    const QJsonObject credentials = QJsonDocument::fromJson(packet.Payload).object();
    m_logins.append(credentials);
    m_loginRoads.append(client->relayed);
    client->id = nextClientId();
    QList<packetUdp> answers;
    // The confirmation hands the client its id, also when the login is then refused.
    if (!m_faults.withholdConfirmations)
        answers.append(confirmation(packet, *client));
    if (m_refusalCode != 0) {
        answers.append(
            packetUdp(qint8(m_refusalCode), 0, packet.Number, client->id, m_refusalText));
        return answers;
    }
    if (!m_login.isEmpty() && (credentials.value(Str::TagLogin()).toString() != m_login ||
                               credentials.value(Str::TagPassword()).toString() != m_password)) {
        answers.append(
            packetUdp(Enums::RC_AuthRequired, 0, packet.Number, client->id, QByteArray()));
        return answers;
    }
    const QJsonObject answer{
        {QStringLiteral("CID"), QString::number(client->id)},
        {QStringLiteral("PageSize"), QString::number(m_pageSize)},
        {QStringLiteral("Struct"), QString::fromLatin1(m_structure.toBase64())},
    };
    QJsonObject full = answer;
    if (!m_allowedForms.isEmpty())
        full.insert(QStringLiteral("AllowedForms"), m_allowedForms);
    if (!m_resourceFolder.isEmpty())
        full.insert(QStringLiteral("Resources"), QString::fromLatin1(resourceList().toBase64()));
    for (auto it = m_loginExtras.constBegin(); it != m_loginExtras.constEnd(); ++it)
        full.insert(it.key(), it.value());
    answers.append(packetUdp(Enums::RC_Login, 0, packet.Number, client->id,
                             QJsonDocument(full).toJson(QJsonDocument::Compact)));
    return answers;
}

void standinManager::NoteResendRequest(const QByteArray &indices)
{
    ++m_resendRequestsReceived;
    m_resendRequestTexts.append(indices);
}

bool standinManager::DropsDatagram()
{
    return m_faults.dropPercent > 0 && int(m_random.bounded(100)) < m_faults.dropPercent;
}

void standinManager::tcpNewConnection()
{
    while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
        if (m_tcpClients.size() >= MaxTcpClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_tcpClients.insert(socket, new tcpClient);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { tcpRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete m_tcpClients.take(socket);
            socket->deleteLater();
        });
    }
}

void standinManager::tcpRead(QTcpSocket *socket)
{
    tcpClient *state = m_tcpClients.value(socket);
    if (!state)
        return;
    // A bounded number of frames per notification; the rest on the next turn of the loop.
    for (int i = 0; i < 64; ++i) {
        packetTcp frame;
        switch (state->reader.Read(socket, &frame)) {
        case tcpFrameReader::Status::NeedMore:
            return;
        case tcpFrameReader::Status::Broken:
            ++m_brokenTcpConnections;
            socket->abort();
            return;
        case tcpFrameReader::Status::FrameRead:
            break;
        }
        if (!frame.HasMagic())
            continue;
        const QPointer<QTcpSocket> asker = socket;
        const QList<packetUdp> answers =
            Serve(packetUdp(frame), &state->client, [this, asker](const packetUdp &answer) {
                if (asker && m_tcpClients.contains(asker))
                    tcpWrite(asker, answer);
            });
        for (const packetUdp &answer : answers)
            tcpWrite(socket, answer);
        if (state->client.gone) {
            socket->disconnectFromHost();
            return;
        }
    }
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, [this, socket] { tcpRead(socket); });
}

void standinManager::tcpWrite(QTcpSocket *socket, const packetUdp &packet)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_2);
    stream << packetTcp(packet.Code, packet.Subcode, packet.Number, packet.Id, packet.Payload);
    for (int copy = m_faults.duplicate ? 2 : 1; copy > 0; --copy) {
        if (m_faults.delayMs > 0)
            QTimer::singleShot(m_faults.delayMs, socket, [socket, frame] { socket->write(frame); });
        else
            socket->write(frame);
    }
}
