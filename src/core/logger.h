#pragma once

#include "core/usingleton.h"

#include <QMutex>
#include <QObject>

// Writes the debug log and the administrator log. The logger never looks at the log
// switches: callers test them first. Safe to call from any thread.
class logger : public QObject, public uSingleton<logger>
{
    Q_OBJECT
public:
    explicit logger(QObject *parent = nullptr);
    ~logger() override;

    static logger *instance() { return s_pInstance; }

    // Replaces the debug log file; an empty path keeps the current one.
    void SetLogPath(const QString &path);

    void Write(const QString &message);
    void WriteAdminLog(const QString &message);

private:
    QString m_logPath;
    QString m_adminPath;
    QString m_userName;
    QMutex m_logLock;
    QMutex m_adminLock;
};
