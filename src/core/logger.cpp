#include "core/logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

logger *logger::s_instance = nullptr;

logger::logger(QObject *parent) : QObject(parent)
{
    s_instance = this;
    const QDir dir(QCoreApplication::applicationDirPath());
    m_logPath = dir.filePath(QStringLiteral("tlog.txt"));
    m_adminPath = dir.filePath(QStringLiteral("admin_log.txt"));
}

logger::~logger()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void logger::SetLogPath(const QString &path)
{
    if (!path.isEmpty())
        m_logPath = path;
}

void logger::Write(const QString &message)
{
    QMutexLocker lock(&m_logLock);
    QFile file(m_logPath);
    const bool append = file.size() <= 1024 * 1024;
    if (!file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
        return;
    file.write((QDateTime::currentDateTime().toString(QStringLiteral("dd.MM HH:mm:ss:zzz"))
                + QStringLiteral("  "))
                   .toUtf8());
    file.write(message.toUtf8());
    file.write("\r\n");
}

void logger::WriteAdminLog(const QString &message)
{
    QMutexLocker lock(&m_adminLock);
    QFile file(m_adminPath);
    const bool append = file.size() <= 10 * 1024 * 1024;
    if (!file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
        return;
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    file.write(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.dd.MM HH:mm:ss")).toUtf8());
    file.write("  ");
    file.write(user.toUtf8());
    file.write("  ");
    file.write(message.toUtf8());
    file.write("\r\n");
}
