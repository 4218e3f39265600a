#pragma once

#include <QMutex>
#include <QObject>

// Writes the debug log and the administrator log; callers test the log switches first.
class logger : public QObject
{
    Q_OBJECT
public:
    explicit logger(QObject *parent = nullptr);
    ~logger() override;

    static logger *instance() { return s_instance; }

    void SetLogPath(const QString &path);
    void Write(const QString &message);
    void WriteAdminLog(const QString &message);

private:
    static logger *s_instance;
    QString m_logPath;
    QString m_adminPath;
    QMutex m_logLock;
    QMutex m_adminLock;
};
