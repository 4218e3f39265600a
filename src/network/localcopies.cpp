#include "network/localcopies.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QHash<QString, QByteArray> localCopies::s_matching;
QHash<QString, QByteArray> localCopies::s_sending;

QString localCopies::key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

QByteArray localCopies::digest(const QString &path, bool *read)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    *read = file.open(QIODevice::ReadOnly) && hash.addData(&file);
    return hash.result();
}

void localCopies::Remember(const QString &path, const QByteArray &content)
{
    s_matching.insert(key(path), QCryptographicHash::hash(content, QCryptographicHash::Sha256));
}

void localCopies::Sending(const QString &path)
{
    bool read = false;
    const QByteArray hash = digest(path, &read);
    if (read)
        s_sending.insert(key(path), hash);
}

void localCopies::Sent(const QString &path)
{
    const QString name = key(path);
    if (s_sending.contains(name))
        s_matching.insert(name, s_sending.take(name));
}

bool localCopies::Edited(const QString &path)
{
    const auto known = s_matching.constFind(key(path));
    if (known == s_matching.constEnd())
        return false;
    bool read = false;
    const QByteArray hash = digest(path, &read);
    return read && hash != known.value();
}
