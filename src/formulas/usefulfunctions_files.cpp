#include "formulas/usefulfunctions.h"

#include "core/str2.h"

#include <QDateTime>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiMap>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The user's trash with its "info" and "files" folders; no folder is ever created.
bool locateTrash(QString &trash, QString &info, QString &files)
{
    QStringList candidates;
    if (!qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        candidates << qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    candidates << home + QStringLiteral("/.local/share/Trash") << home + QStringLiteral("/.trash");
    for (const QString &candidate : qAsConst(candidates)) {
        if (!QFileInfo(candidate).isDir())
            continue;
        trash = candidate;
        info = candidate + QStringLiteral("/info");
        files = candidate + QStringLiteral("/files");
        return QFileInfo(info).isDir() && QFileInfo(files).isDir();
    }
    return false;
}

// Deletes a tree without following links: a link is removed as an entry of its own.
bool removeTree(const QString &path)
{
    const QFileInfo item(path);
    if (item.isSymLink() || !item.isDir())
        return QFile::remove(path);
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        removeTree(entry.absoluteFilePath());
    return QDir().rmdir(path);
}

// Copies a tree as it is: links stay links with their own target text.
bool copyTree(const QString &source, const QString &target)
{
    const QFileInfo item(source);
    if (item.isSymLink()) {
        char buffer[PATH_MAX];
        const ssize_t length =
            ::readlink(QFile::encodeName(source).constData(), buffer, sizeof buffer);
        return length > 0 && size_t(length) < sizeof buffer &&
               ::symlink(QByteArray(buffer, int(length)).constData(),
                         QFile::encodeName(target).constData()) == 0;
    }
    if (item.isFile())
        return QFile::copy(source, target);
    if (!item.isDir() || !QDir().mkdir(target))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!copyTree(entry.absoluteFilePath(), target + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return true;
}

// Renames within one file system; across file systems the item is copied into the trash
// and only then removed, so a failure never costs the item.
bool moveItem(const QString &source, const QString &target)
{
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (!copyTree(source, target)) {
        removeTree(target);
        return false;
    }
    return removeTree(source);
}

} // namespace

bool usefulFunctions::moveToTrash(const QString &path, const QString &infoFolder,
                                  const QString &filesFolder)
{
    const QFileInfo item(path);
    const QString absolute = item.absoluteFilePath();
    const QString name = item.fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    // Freedesktop trash rules: the path percent-encoded, the date in local time without a zone.
    const QByteArray text =
        "[Trash Info]\nPath=" + QFile::encodeName(absolute).toPercentEncoding("/") +
        "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")).toUtf8() +
        "\n";
    QString entry = name;
    for (int counter = 1;;) {
        const QString infoPath =
            infoFolder + QLatin1Char('/') + entry + QStringLiteral(".trashinfo");
        const QString target = filesFolder + QLatin1Char('/') + entry;
        if (!present(infoPath) && !present(target)) {
            // The info file comes first and is created exclusively: it reserves the name.
            QFile info(infoPath);
            if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                if (!present(infoPath))
                    return false;
            } else {
                const bool written = info.write(text) == text.size() && info.flush();
                info.close();
                if (written && moveItem(absolute, target))
                    return true;
                if (!present(target))
                    info.remove();
                return false;
            }
        }
        ++counter;
        entry = base + QLatin1Char('.') + QString::number(counter) +
                (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
}

namespace {
// The process's umask, read without changing it; 022 when it cannot be read.
mode_t processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask);
        }
    }
    return 022;
}
} // namespace

bool usefulFunctions::MakeFileWritable(const QString &path)
{
    static const mode_t mask = processUmask();
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (!(mask & S_IRGRP))
        permissions |= QFileDevice::ReadGroup;
    if (!(mask & S_IWGRP))
        permissions |= QFileDevice::WriteGroup;
    if (!(mask & S_IROTH))
        permissions |= QFileDevice::ReadOther;
    return QFile::setPermissions(path, permissions);
}

bool usefulFunctions::IsBareFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) &&
           !name.contains(QChar(0)) && QFileInfo(name).fileName() == name;
}

void usefulFunctions::MoveFileToRecycleBin(const QString &path)
{
    QString trash, info, files;
    if (!locateTrash(trash, info, files) || !present(path))
        return;
    moveToTrash(path, info, files);
}

bool usefulFunctions::MoveFolderToRecycleBin(QDir &folder)
{
    if (!m_trashLocated) {
        if (!locateTrash(m_trashPath, m_trashInfoPath, m_trashFilesPath))
            return false;
        m_trashLocated = true;
    }
    if (!present(folder.absolutePath()))
        return false;
    return moveToTrash(folder.absolutePath(), m_trashInfoPath, m_trashFilesPath);
}

bool usefulFunctions::RemoveFolder(QDir &folder)
{
    const QString path = folder.absolutePath();
    return QFileInfo(path).isDir() && removeTree(path);
}

QByteArray usefulFunctions::GetFileChecksum(const QString &path,
                                            QCryptographicHash::Algorithm algorithm) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(algorithm);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QByteArray();
    return hash.result().toHex();
}

bool usefulFunctions::SetFileTime(const QByteArray &path, const QDateTime &time) const
{
    if (time.isNull())
        return false;
    const time_t seconds = time_t(time.toSecsSinceEpoch());
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
}

projectInfo usefulFunctions::GetProjectInfo(const QJsonObject *object) const
{
    if (!object)
        return projectInfo();
    const auto text = [object](const char *key) {
        const QJsonValue value = object->value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    return projectInfo(text("pname"), QString(), text("ver"), text("prem"));
}

void usefulFunctions::SetProjectInfo(QJsonObject *object, const projectInfo &info) const
{
    if (!object)
        return;
    // The structure version this program writes, whatever the record says.
    object->insert(QStringLiteral("ver"), QStringLiteral("6.1"));
    object->insert(QStringLiteral("pname"), info.name);
    object->insert(QStringLiteral("prem"), info.remarks);
}

projectInfo usefulFunctions::GetProjectInfoXml(const QDomElement *element) const
{
    if (!element)
        return projectInfo();
    QString remarks = element->attribute(QStringLiteral("prem"));
    if (Str2::IsBase64(remarks))
        remarks = Str2::FromBase64(remarks);
    return projectInfo(element->attribute(QStringLiteral("pname")), QString(),
                       element->attribute(QStringLiteral("ver")), remarks);
}

QString usefulFunctions::MakeJson(const QHash<QString, QString> &table) const
{
    QJsonObject object;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QList<QByteArray> usefulFunctions::Split(const QByteArray &data, const QByteArray &separator) const
{
    QList<QByteArray> pieces;
    if (separator.isEmpty())
        return pieces;
    int start = 0;
    for (int at = data.indexOf(separator); at >= 0; at = data.indexOf(separator, start)) {
        pieces << data.mid(start, at - start);
        start = at + separator.size();
        if (start == data.size())
            pieces << QByteArray();
    }
    if (start < data.size())
        pieces << data.mid(start);
    return pieces;
}

void usefulFunctions::SortCaseInsensitive(QStringList &list) const
{
    // A multi-map puts a new entry before the equal ones: equal keys come out reversed.
    QMultiMap<QString, QString> sorted;
    for (const QString &text : qAsConst(list))
        sorted.insert(text.toLower(), text);
    list = sorted.values();
}

void usefulFunctions::SetupFirewall() {}
