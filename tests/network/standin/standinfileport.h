#pragma once

#include "network/fileframe.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

// A stand-in for the Manager's file port on loopback: frames of JSON, files kept under a
// folder by project, object, record and name. Its switches spoil answers in the ways a
// client must survive.
class standinFilePort : public QObject
{
    Q_OBJECT
public:
    enum class Answer {
        Normal,
        // The size first, the rest in three writes a little later.
        Split,
        Silent,
        NotJson,
        // Half a frame, and then nothing.
        Truncated,
        // The frame announces this size and nothing follows.
        ImpossibleSize,
        // The frame in TrickleSlices slices, one every TrickleMs: a slow line.
        Trickle,
    };
    static constexpr int TrickleSlices = 160;
    static constexpr int TrickleMs = 100;

    explicit standinFilePort(const QString &root, QObject *parent = nullptr);

    bool Start();
    quint16 Port() const { return m_server.serverPort(); }
    QString Root() const { return m_root; }
    // The file's place; empty for a name or id that is not acceptable.
    QString FilePath(const QString &db, const QString &objId, const QString &recId,
                     const QString &name) const;

    void SetAnswer(Answer answer) { m_answer = answer; }
    void SetImpossibleSize(qint64 size) { m_impossibleSize = size; }
    // While held, answers wait; Release sends those that waited.
    void Hold() { m_held = true; }
    void Release();
    // Keys that replace those of every answer (an "error", a foreign "fn").
    void SetAnswerChanges(const QJsonObject &changes) { m_changes = changes; }
    // The requests received, without the files' bytes.
    QList<QJsonObject> Requests() const { return m_requests; }
    int Connections() const { return m_connections; }

private:
    void newConnection();
    void readFrom(QTcpSocket *socket);
    QJsonObject serve(const QJsonObject &request);
    void send(QTcpSocket *socket, const QJsonObject &answer);

    QString m_root;
    QTcpServer m_server;
    QHash<QTcpSocket *, fileFrame> m_readers;
    Answer m_answer = Answer::Normal;
    qint64 m_impossibleSize = qint64(1) << 40;
    QJsonObject m_changes;
    QList<QJsonObject> m_requests;
    int m_connections = 0;
    bool m_held = false;
    QList<std::pair<QPointer<QTcpSocket>, QJsonObject>> m_waiting;
};
