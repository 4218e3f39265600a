#include "network/downloadqueue.h"

#include "core/str.h"
#include "network/localcopies.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool decimalId(const QString &text, int *value)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *value = text.toInt();
    return true;
}
} // namespace

void downloadQueue::Start(QObject *requester, const QStringList &items, bool thumbs,
                          bool forTemplate)
{
    m_requester = requester;
    m_queue = items;
    m_current.clear();
    m_thumbs = thumbs;
    m_currentThumbs = thumbs;
    m_forTemplate = forTemplate;
    m_running = true;
}

void downloadQueue::Replace(const QStringList &items, bool thumbs, bool forTemplate)
{
    m_queue = items;
    m_thumbs = thumbs;
    m_forTemplate = forTemplate;
}

bool downloadQueue::TakeNext()
{
    if (!m_running || m_queue.isEmpty()) {
        m_current.clear();
        return false;
    }
    m_current = m_queue.takeFirst();
    m_currentThumbs = m_thumbs;
    return true;
}

void downloadQueue::Finish()
{
    m_queue.clear();
    m_current.clear();
    m_running = false;
}

bool downloadQueue::IsBareName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool downloadQueue::Parse(const QString &text, item *out)
{
    const QStringList parts = text.split(Str::Sep1(), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    item parsed;
    if (!decimalId(parts.at(0), &parsed.objId) || !decimalId(parts.at(1), &parsed.recId) ||
        !IsBareName(parts.at(2)))
        return false;
    parsed.name = parts.at(2);
    *out = parsed;
    return true;
}

bool downloadQueue::Save(const QDir &project, const item &file, const QString &prefix,
                         const QByteArray &bytes, QString *error)
{
    if (file.objId < 0 || file.recId < 0 || !IsBareName(prefix + file.name)) {
        *error = QStringLiteral("not a file of a record");
        return false;
    }
    if (!project.exists()) {
        *error = QStringLiteral("no project folder");
        return false;
    }
    const QString folder = QStringLiteral("%1/%2/%3")
                               .arg(Str::dirFiles())
                               .arg(file.objId)
                               .arg(file.recId);
    if (!project.mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    const QString path = project.filePath(folder + QLatin1Char('/') + prefix + file.name);
    // A file of the same name that is not a plain file (a folder, a link) is not written through.
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        *error = QStringLiteral("not a plain file %1").arg(path);
        return false;
    }
    // Written beside it and renamed over it only when whole: a failed write keeps the old
    // copy, or leaves none.
    QSaveFile target(path);
    target.setDirectWriteFallback(false);
    // A short write (a full disk) shows in the flush; commit alone may take it for whole.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() ||
        !target.flush() || !target.commit()) {
        *error = QStringLiteral("%1/%2").arg(target.errorString(), path);
        target.cancelWriting();
        return false;
    }
    // A thumbnail is never opened for editing.
    if (prefix.isEmpty())
        localCopies::Remember(path, bytes);
    return true;
}
