#include "core/logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
constexpr qint64 DebugLogLimit = 1048576;
constexpr qint64 AdminLogLimit = 10485760;

// A log above its limit starts afresh with this line; each line is on disk when this returns.
void appendLine(const QString &path, qint64 limit, const QList<QByteArray> &parts)
{
    QFile file(path);
    const QIODevice::OpenMode mode = file.size() <= limit ? QIODevice::Append : QIODevice::Truncate;
    if (!file.open(QIODevice::WriteOnly | mode))
        return;
    for (const QByteArray &part : parts)
        file.write(part);
    file.write("\r\n");
}
} // namespace

logger::logger(QObject *parent) : QObject(parent)
{
    s_pInstance = this;
    const QDir dir(QCoreApplication::applicationDirPath());
    m_logPath = dir.filePath(QStringLiteral("tlog.txt"));
    m_adminPath = dir.filePath(QStringLiteral("admin_log.txt"));
    m_userName = QString::fromLocal8Bit(qgetenv("USERNAME"));
    if (m_userName.isEmpty())
        m_userName = qEnvironmentVariable("USER");
}

logger::~logger()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void logger::SetLogPath(const QString &path)
{
    if (path.isEmpty())
        return;
    QMutexLocker lock(&m_logLock);
    m_logPath = path;
}

void logger::Write(const QString &message)
{
    const QByteArray stamp =
        QStringLiteral("%1  ")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM HH:mm:ss:zzz")))
            .toUtf8();
    QMutexLocker lock(&m_logLock);
    appendLine(m_logPath, DebugLogLimit, {stamp, message.toUtf8()});
}

void logger::WriteAdminLog(const QString &message)
{
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy.dd.MM HH:mm:ss")).toUtf8();
    QMutexLocker lock(&m_adminLock);
    appendLine(m_adminPath, AdminLogLimit,
               {stamp, "  ", m_userName.toUtf8(), "  ", message.toUtf8()});
}
