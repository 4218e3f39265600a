#include "network/localcopies.h"

#include "core/const.h"
#include "core/str.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include <algorithm>

QHash<QString, QByteArray> localCopies::s_matching;
QHash<QString, QByteArray> localCopies::s_sending;
QSet<QString> localCopies::s_loaded;

namespace {
constexpr int CopyDigestSize = 32;

bool copyIdText(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

bool copyName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString copiesFolder(const QString &project)
{
    return project + QLatin1Char('/') + Str::dirFiles() + QLatin1Char('/');
}
} // namespace

QString localCopies::key(const QString &path, QString *project, QString *relative)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QStringList parts = absolute.split(QLatin1Char('/'));
    const int count = parts.size();
    if (count < 6 || parts.at(count - 4) != Str::dirFiles() || !copyIdText(parts.at(count - 3)) ||
        !copyIdText(parts.at(count - 2)) || !copyName(parts.at(count - 1)))
        return QString();
    *project = parts.mid(0, count - 4).join(QLatin1Char('/'));
    *relative = parts.mid(count - 3).join(QLatin1Char('/'));
    return absolute;
}

QByteArray localCopies::digest(const QString &path, bool *read)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    *read = file.open(QIODevice::ReadOnly) && hash.addData(&file);
    return hash.result();
}

void localCopies::load(const QString &project)
{
    if (s_loaded.contains(project))
        return;
    s_loaded.insert(project);
    QFile file(project + QLatin1Char('/') + Const::CopiesFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QHash<QString, QByteArray> digests = ParseStore(file.readAll());
    for (auto it = digests.cbegin(); it != digests.cend(); ++it) {
        const QString path = copiesFolder(project) + it.key();
        // What this run learnt already is newer than the store.
        if (!s_matching.contains(path) && QFileInfo(path).isFile())
            s_matching.insert(path, it.value());
    }
}

void localCopies::store(const QString &project)
{
    const QString folder = copiesFolder(project);
    QHash<QString, QByteArray> digests;
    for (auto it = s_matching.cbegin(); it != s_matching.cend(); ++it) {
        // Copies that are gone need no word any more.
        if (it.key().startsWith(folder) && QFileInfo(it.key()).isFile())
            digests.insert(it.key().mid(folder.size()), it.value());
    }
    const QString path = project + QLatin1Char('/') + Const::CopiesFile();
    if (digests.isEmpty() && !QFileInfo::exists(path))
        return;
    // Replaced only once written whole: a failed write leaves the last store as it was.
    QSaveFile target(path);
    target.setDirectWriteFallback(false);
    const QByteArray text = StoreText(digests);
    if (!target.open(QIODevice::WriteOnly) || target.write(text) != text.size() ||
        !target.flush() || !target.commit())
        target.cancelWriting();
}

void localCopies::Remember(const QString &path, const QByteArray &content)
{
    QString project;
    QString relative;
    const QString name = key(path, &project, &relative);
    if (name.isEmpty())
        return;
    load(project);
    s_matching.insert(name, QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    s_sending.remove(name);
    store(project);
}

void localCopies::Sending(const QString &path)
{
    QString project;
    QString relative;
    const QString name = key(path, &project, &relative);
    if (name.isEmpty())
        return;
    bool read = false;
    const QByteArray hash = digest(name, &read);
    if (read)
        s_sending.insert(name, hash);
}

void localCopies::Sending(const QString &path, const QByteArray &content)
{
    QString project;
    QString relative;
    const QString name = key(path, &project, &relative);
    if (!name.isEmpty())
        s_sending.insert(name, QCryptographicHash::hash(content, QCryptographicHash::Sha256));
}

void localCopies::Sent(const QString &path)
{
    QString project;
    QString relative;
    const QString name = key(path, &project, &relative);
    if (name.isEmpty() || !s_sending.contains(name))
        return;
    load(project);
    s_matching.insert(name, s_sending.take(name));
    store(project);
}

bool localCopies::Edited(const QString &path)
{
    QString project;
    QString relative;
    const QString name = key(path, &project, &relative);
    if (name.isEmpty())
        return false;
    load(project);
    const auto known = s_matching.constFind(name);
    if (known == s_matching.constEnd())
        return false;
    bool read = false;
    const QByteArray hash = digest(name, &read);
    return read && hash != known.value();
}

void localCopies::Forget()
{
    Reread();
    s_sending.clear();
}

void localCopies::Reread()
{
    s_matching.clear();
    s_loaded.clear();
}

QByteArray localCopies::StoreText(const QHash<QString, QByteArray> &digests)
{
    QStringList names = digests.keys();
    std::sort(names.begin(), names.end());
    QByteArray text;
    for (const QString &relative : qAsConst(names)) {
        const QStringList parts = relative.split(QLatin1Char('/'));
        const QByteArray hash = digests.value(relative);
        if (parts.size() != 3 || hash.size() != CopyDigestSize)
            continue;
        text += hash.toHex() + '\t' + parts.at(0).toLatin1() + '\t' + parts.at(1).toLatin1() +
                '\t' + QUrl::toPercentEncoding(parts.at(2)) + '\n';
    }
    return text;
}

QHash<QString, QByteArray> localCopies::ParseStore(const QByteArray &text)
{
    QHash<QString, QByteArray> digests;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 4 || parts.at(0).size() != 2 * CopyDigestSize)
            continue;
        const QByteArray hex = parts.at(0);
        const bool isHex = std::all_of(hex.cbegin(), hex.cend(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        });
        const QString objId = QString::fromLatin1(parts.at(1));
        const QString recId = QString::fromLatin1(parts.at(2));
        const QString name = QUrl::fromPercentEncoding(parts.at(3));
        // Only the form this program writes: anything else is no line of its.
        if (!isHex || !copyIdText(objId) || !copyIdText(recId) || !copyName(name) ||
            QUrl::toPercentEncoding(name) != parts.at(3))
            continue;
        digests.insert(objId + QLatin1Char('/') + recId + QLatin1Char('/') + name,
                       QByteArray::fromHex(hex));
    }
    return digests;
}
