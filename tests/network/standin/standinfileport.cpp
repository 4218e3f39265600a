#include "standinfileport.h"

#include "network/downloadqueue.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace {
bool decimal(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}
} // namespace

standinFilePort::standinFilePort(const QString &root, QObject *parent)
    : QObject(parent), m_root(root)
{
    connect(&m_server, &QTcpServer::newConnection, this, &standinFilePort::newConnection);
}

bool standinFilePort::Start()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString standinFilePort::FilePath(const QString &db, const QString &objId, const QString &recId,
                                  const QString &name) const
{
    if (!downloadQueue::IsBareName(db) || !decimal(objId) || !decimal(recId) ||
        !downloadQueue::IsBareName(name))
        return QString();
    return QStringLiteral("%1/%2/%3/%4/%5").arg(m_root, db, objId, recId, name);
}

void standinFilePort::newConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        m_readers.insert(socket, fileFrame());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_readers.remove(socket);
            socket->deleteLater();
        });
    }
}

void standinFilePort::readFrom(QTcpSocket *socket)
{
    for (;;) {
        QByteArray payload;
        const fileFrame::Status status = m_readers[socket].Read(socket, &payload);
        if (status == fileFrame::Status::NeedMore)
            return;
        if (status == fileFrame::Status::Broken) {
            socket->abort();
            return;
        }
        QJsonObject request = QJsonDocument::fromJson(payload).object();
        const QJsonObject answer = serve(request);
        request.remove(QStringLiteral("cont64"));
        m_requests.append(request);
        if (m_held)
            m_waiting.append({QPointer<QTcpSocket>(socket), answer});
        else
            send(socket, answer);
    }
}

void standinFilePort::Release()
{
    m_held = false;
    const auto waiting = m_waiting;
    m_waiting.clear();
    for (const auto &answer : waiting) {
        if (answer.first)
            send(answer.first, answer.second);
    }
}

QJsonObject standinFilePort::serve(const QJsonObject &request)
{
    const QString code = request.value("code").toString();
    const QString db = request.value("db").toString();
    const QString objId = request.value("objId").toString();
    const QString recId = request.value("rid").toString();
    const QString names = request.value("fn").toString();
    if (code == QLatin1String("2")) {
        QStringList existing;
        for (const QString &name : names.split(':', Qt::SkipEmptyParts)) {
            const QString path = FilePath(db, objId, recId, name);
            if (!path.isEmpty() && QFile::exists(path))
                existing << name;
        }
        return {{"exist", existing.join(':')}};
    }
    const bool thumb = request.value("th").toString() == QLatin1String("1");
    const QString path = FilePath(db, objId, recId, thumb ? "~~" + names : names);
    if (path.isEmpty())
        return {{"error", "-3"}};
    QFile file(path);
    if (code == QLatin1String("1")) {
        if (!file.open(QIODevice::ReadOnly))
            return {{"error", "-1"}};
        return {{"objId", objId},
                {"rid", recId},
                {"fn", names},
                {"cont64", QString::fromLatin1(file.readAll().toBase64())}};
    }
    if (code == QLatin1String("3")) {
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly))
            return {{"error", "-3"}};
        file.write(QByteArray::fromBase64(request.value("cont64").toString().toLatin1()));
        return {};
    }
    if (code == QLatin1String("4"))
        return file.remove() ? QJsonObject() : QJsonObject{{"error", "-1"}};
    return {{"error", "unknown code"}};
}

void standinFilePort::send(QTcpSocket *socket, const QJsonObject &answer)
{
    QJsonObject changed = answer;
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it)
        changed.insert(it.key(), it.value());
    QByteArray payload = QJsonDocument(changed).toJson(QJsonDocument::Compact);
    switch (m_answer) {
    case Answer::Silent:
        return;
    case Answer::NotJson:
        payload = "<html>not json</html>";
        break;
    case Answer::Truncated: {
        const QByteArray frame = fileFrame::Make(payload);
        socket->write(frame.left(frame.size() / 2));
        return;
    }
    case Answer::ImpossibleSize: {
        QByteArray head(8, Qt::Uninitialized);
        qToBigEndian<qint64>(m_impossibleSize, head.data());
        socket->write(head);
        return;
    }
    case Answer::Split: {
        const QByteArray frame = fileFrame::Make(payload);
        socket->write(frame.left(8));
        QPointer<QTcpSocket> guard(socket);
        const QByteArray rest = frame.mid(8);
        const int third = int(rest.size() / 3);
        const QList<QByteArray> parts{rest.left(third), rest.mid(third, third),
                                      rest.mid(2 * third)};
        for (int i = 0; i < parts.size(); ++i) {
            QTimer::singleShot(40 * (i + 1), this, [guard, part = parts.at(i)] {
                if (guard)
                    guard->write(part);
            });
        }
        return;
    }
    case Answer::Trickle: {
        // One timer in order: single shots of their own may fire out of order.
        auto *tick = new QTimer(socket);
        tick->setTimerType(Qt::PreciseTimer);
        const QByteArray frame = fileFrame::Make(payload);
        const int slice = int(frame.size() / TrickleSlices) + 1;
        connect(tick, &QTimer::timeout, socket, [tick, socket, frame, slice, sent = 0]() mutable {
            socket->write(frame.mid(sent, slice));
            sent += slice;
            if (sent >= frame.size())
                tick->deleteLater();
        });
        tick->start(TrickleMs);
        return;
    }
    case Answer::Normal:
        break;
    }
    socket->write(fileFrame::Make(payload));
}
