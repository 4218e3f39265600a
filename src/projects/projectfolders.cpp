#include "projects/projectfolders.h"

#include "core/const.h"
#include "core/enums.h"
#include "core/str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString Group = QStringLiteral("Properties");
const QString DbFile = QStringLiteral("Tirn6_1.tdb");

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}

// The settings of connections hold the password: only the owner reads them.
void ownerOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

projectFolders::projectFolders(const QString &root) : m_root(root) {}

bool projectFolders::IsValidName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool projectFolders::IsReserved(const QString &name)
{
    return name.trimmed().compare(Str::dirImport(), Qt::CaseInsensitive) == 0;
}

bool projectFolders::NameAcceptable(const QString &name, const QStringList &taken)
{
    return IsValidName(name.trimmed()) && !IsReserved(name) &&
           !taken.contains(name, Qt::CaseInsensitive);
}

QByteArray projectFolders::CompressPassword(const QString &password)
{
    return qCompress(password.toUtf8());
}

QString projectFolders::UncompressPassword(const QByteArray &stored)
{
    if (stored.isEmpty())
        return QString();
    return QString::fromUtf8(qUncompress(stored));
}

QStringList projectFolders::ExistNames() const
{
    return QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString projectFolders::iniPath(const QString &name) const
{
    return QDir(m_root).filePath(name) + QLatin1Char('/') + Const::INIFile();
}

QList<projectFolders::entry> projectFolders::Scan(const QString &filter,
                                                  const std::function<void(const QString &)> &log)
{
    QList<entry> listed;
    const QDir root(m_root);
    const QStringList folders =
        root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders) {
        if (name == Str::dirImport())
            continue;
        if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive))
            continue;
        const QDir dir(root.filePath(name));
        const bool hasDb = dir.exists(DbFile);
        int kind = Enums::PT_Single;
        if (dir.exists(Const::INIFile())) {
            QSettings ini(iniPath(name), QSettings::IniFormat);
            ini.beginGroup(Group);
            if (ini.contains(QStringLiteral("Type"))) {
                kind = ini.value(QStringLiteral("Type")).toInt();
            } else {
                ini.setValue(QStringLiteral("Type"), int(Enums::PT_Single));
                ini.sync();
            }
            if (kind == Enums::PT_Remote) {
                dbRemote conn;
                conn.name = name;
                conn.login = ini.value(QStringLiteral("Login")).toString();
                conn.password = UncompressPassword(ini.value(QStringLiteral("Dw")).toByteArray());
                conn.port = ini.value(QStringLiteral("PortT"), 0).toInt();
                m_remote.insert(name, conn);
            } else if (!hasDb) {
                if (log)
                    log(QStringLiteral(" Has INI, no DB"));
                continue;
            } else {
                dbOwn base;
                base.name = name;
                base.pageSize = ini.value(QStringLiteral("PageSize"), 500).toInt();
                base.autoArchive = ini.value(QStringLiteral("AutoArchive"), 0).toInt();
                base.type = kind;
                base.port = ini.value(QStringLiteral("PortT"), 0).toInt();
                m_own.insert(name, base);
            }
        } else {
            if (!hasDb) {
                if (log)
                    log(QStringLiteral(" No INI, no DB"));
                continue;
            }
            {
                QSettings ini(iniPath(name), QSettings::IniFormat);
                ini.setValue(Group + QStringLiteral("/Type"), int(Enums::PT_Single));
            }
            dbOwn base;
            base.name = name;
            base.type = Enums::PT_Single;
            base.pageSize = 500;
            m_own.insert(name, base);
        }
        listed.append({name, kind});
    }
    return listed;
}

bool projectFolders::createFolder(const QString &name, QString *error)
{
    QDir root(m_root);
    if (!IsValidName(name) || IsReserved(name) || root.exists(name)) {
        if (error)
            *error = QStringLiteral("Invalid name");
        return false;
    }
    if (!root.mkdir(name)) {
        if (error)
            *error = QStringLiteral("Error writing to configuration file");
        return false;
    }
    return true;
}

bool projectFolders::CreateProject(const dbOwn &base, QString *error)
{
    if (!createFolder(base.name, error))
        return false;
    QDir dir(QDir(m_root).filePath(base.name));
    const bool ok =
        touch(iniPath(base.name)) && WriteProject(base.name, base) && touch(dir.filePath(DbFile));
    if (!ok) {
        dir.removeRecursively();
        if (error)
            *error = QStringLiteral("Error writing to configuration file");
    }
    return ok;
}

bool projectFolders::CreateConnection(const dbRemote &conn, QString *error)
{
    if (!createFolder(conn.name, error))
        return false;
    const bool ok = touch(iniPath(conn.name)) && WriteConnection(conn.name, conn, true);
    if (!ok) {
        QDir(QDir(m_root).filePath(conn.name)).removeRecursively();
        if (error)
            *error = QStringLiteral("Error writing to configuration file");
    }
    return ok;
}

bool projectFolders::WriteProject(const QString &name, const dbOwn &base)
{
    if (!IsValidName(name) || !QDir(m_root).exists(name))
        return false;
    QSettings ini(iniPath(name), QSettings::IniFormat);
    ini.beginGroup(Group);
    ini.setValue(QStringLiteral("Type"), base.type);
    ini.setValue(QStringLiteral("PageSize"), base.pageSize);
    ini.setValue(QStringLiteral("AutoArchive"), base.autoArchive);
    ini.setValue(QStringLiteral("PortT"), base.port);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool projectFolders::WriteConnection(const QString &name, const dbRemote &conn, bool withType)
{
    if (!IsValidName(name) || !QDir(m_root).exists(name))
        return false;
    const QString path = iniPath(name);
    touch(path);
    ownerOnly(path);
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(Group);
        if (withType)
            ini.setValue(QStringLiteral("Type"), int(Enums::PT_Remote));
        ini.setValue(QStringLiteral("Name"), conn.name);
        ini.setValue(QStringLiteral("Login"), conn.login);
        ini.setValue(QStringLiteral("Dw"), CompressPassword(conn.password));
        ini.setValue(QStringLiteral("PortT"), conn.port);
        ini.endGroup();
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    ownerOnly(path);
    return true;
}

bool projectFolders::Rename(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    if (!IsValidName(oldName) || !IsValidName(newName) || IsReserved(newName))
        return false;
    return QDir(m_root).rename(oldName, newName);
}

bool projectFolders::CheckSettingsWritten(const QString &name) const
{
    if (!IsValidName(name) || !QFileInfo(QDir(m_root).filePath(name)).isDir())
        return false;
    const dbOwn base = m_own.value(name);
    QSettings ini(iniPath(name), QSettings::IniFormat);
    ini.beginGroup(Group);
    return ini.value(QStringLiteral("Type"), 1).toInt() == base.type &&
           ini.value(QStringLiteral("AutoArchive"), 0).toInt() == base.autoArchive;
}
