#pragma once

#include "core/enums.h"
#include "core/requestdispatcher.h"
#include "core/requestengine.h"
#include "core/str.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <functional>

// Notes every request the engine serves as "code:text" before handing it on.
class loggingEngine : public requestEngine
{
public:
    loggingEngine(requestEngine *engine, QStringList *log) : m_engine(engine), m_log(log) {}

    void RunBatch(Enums::RCode code, const QStringList &requests, const Responder &respond) override
    {
        m_log->append(QString::number(code) + ':' + requests.join(Str::Sep1()));
        m_engine->RunBatch(code, requests, respond);
    }
    void ProcessRequest(Enums::RCode code, const QByteArray &data,
                        const Responder &respond) override
    {
        m_log->append(QString::number(code) + ':' + QString::fromUtf8(data));
        m_engine->ProcessRequest(code, data, respond);
    }

private:
    requestEngine *m_engine;
    QStringList *m_log;
};

// The network worker as the dispatcher sees it: the server's part for the record card. It
// notes each request as "code:text", keeps the record locks in a table of record to user,
// hands every other request to an engine on the project and answers queued, or holds the
// answers until released.
class cardWorker : public QObject
{
    Q_OBJECT
public:
    cardWorker(requestDispatcher *dispatcher, requestEngine *engine, QStringList *log)
        : m_dispatcher(dispatcher), m_engine(engine), m_log(log)
    {}

    // "object||;record" to the user holding the lock.
    QHash<QString, QString> locks;
    QString user = QStringLiteral("anna");
    // The wait flag of each unlock.
    QList<bool> unlockWaits;
    bool hold = false;
    // Answers a save with this failure code instead of saving.
    int saveFailure = 0;
    // Answers every record-card batch (code 6) with this failure code instead of reading.
    int readFailure = 0;

    void release()
    {
        const QList<std::function<void()>> answers = m_held;
        m_held.clear();
        for (const auto &deliver : answers)
            deliver();
    }

public slots:
    void request(Enums::RCode code, QByteArray data, bool wait)
    {
        const QString text = QString::fromUtf8(data);
        m_log->append(QString::number(code) + ':' + text);
        if (code == Enums::RC_Unlock) {
            unlockWaits << wait;
            // Only the sender's own lock is freed.
            if (locks.value(text) == user)
                locks.remove(text);
            return;
        }
        QList<QPair<int, QByteArray>> answers;
        const requestEngine::Responder collect = [&answers](int answer, const QByteArray &bytes,
                                                            int) {
            answers << qMakePair(answer, bytes);
        };
        if ((code == Enums::RC_Add || code == Enums::RC_Edit) && saveFailure != 0) {
            answers << qMakePair(-int(code), QByteArray("Data write error"));
        } else if (code == Enums::RC_ReadModal && readFailure != 0) {
            answers << qMakePair(readFailure, QByteArray("Data read error"));
        } else if (code == Enums::RC_ReadModal) {
            QStringList parts;
            for (const QString &part : text.split(Str::Sep1(), Qt::SkipEmptyParts)) {
                const QStringList fields = part.split(Str::Sep2());
                if (fields.value(2) == QLatin1String("0")) {
                    const QStringList ids = fields.value(3).split(Str::Sep3());
                    const QString key = ids.value(0) + Str::Sep2() + ids.value(1);
                    const QString holder = locks.value(key);
                    if (holder.isEmpty() || holder == user) {
                        locks.insert(key, user);
                        parts << Str::SepM() + QStringLiteral("0||;");
                    } else {
                        parts << Str::SepM() + QStringLiteral("0||;Edited by ") + holder;
                    }
                    continue;
                }
                answers.clear();
                m_engine->RunBatch(code, {part}, collect);
                if (answers.isEmpty() || answers.first().first < 0)
                    break;
                parts << QString::fromUtf8(answers.first().second);
            }
            if (answers.isEmpty() || answers.first().first >= 0) {
                answers.clear();
                answers << qMakePair(int(code), parts.join(Str::Sep1()).toUtf8());
            }
        } else {
            requestDispatcher::ServeWithEngine(m_engine, code, data, collect);
        }
        const auto deliver = [this, answers] {
            for (const auto &answer : answers)
                m_dispatcher->addToQueue(answer.first, 0, answer.second);
        };
        if (hold)
            m_held << deliver;
        else
            QTimer::singleShot(0, this, deliver);
    }
    void clearConnectionParams() {}

private:
    requestDispatcher *m_dispatcher;
    requestEngine *m_engine;
    QStringList *m_log;
    QList<std::function<void()>> m_held;
};
