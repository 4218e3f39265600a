#include "structure/autobackup.h"

#include "core/const.h"
#include "core/enums.h"
#include "core/str.h"
#include "storage/tirnzip.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString Extension = QStringLiteral("tbase");
const QString DayFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

autoBackup::autoBackup(const QString &projectsRoot, const QString &project)
    : m_root(projectsRoot), m_project(project)
{}

QString autoBackup::BackupFolder() const
{
    QDir root(m_root);
    return QDir::cleanPath(root.absoluteFilePath(QStringLiteral("../Backup")));
}

QString autoBackup::ArchivePath(const QDate &today) const
{
    return QDir(BackupFolder())
        .filePath(QStringLiteral("%1_%2.%3").arg(m_project, today.toString(DayFormat), Extension));
}

bool autoBackup::Due(int setting, qint64 days)
{
    switch (setting) {
    case Enums::AA_Daily:
        return days >= 1;
    case Enums::AA_Weekly:
        return days >= 7;
    case Enums::AA_Monthly:
        return days >= 30;
    default:
        return false;
    }
}

QDate autoBackup::NewestBackup() const
{
    QDate newest(2000, 1, 1);
    const QStringList files =
        QDir(BackupFolder())
            .entryList(QStringList{m_project + QStringLiteral("_*.") + Extension}, QDir::Files);
    for (const QString &file : files) {
        // Another project whose name begins with this one's and "_" only counts when the rest
        // reads as a day.
        const QString day = QFileInfo(file).completeBaseName().mid(m_project.size() + 1);
        const QDate date = QDate::fromString(day, DayFormat);
        if (date.isValid() && date > newest)
            newest = date;
    }
    return newest;
}

autoBackup::outcome autoBackup::Run(const QDate &today)
{
    m_error.clear();
    const QDir root(m_root);
    if (m_project.isEmpty() || !root.exists(m_project))
        return NotDue;
    const QString folder = root.filePath(m_project);
    const int setting = QSettings(QDir(folder).filePath(Const::INIFile()), QSettings::IniFormat)
                            .value(Str::GroupProperties() + QStringLiteral("/AutoArchive"), 0)
                            .toInt();
    if (setting == Enums::AA_None)
        return NotDue;
    if (!Due(setting, NewestBackup().daysTo(today)))
        return NotDue;
    const QString archive = ArchivePath(today);
    if (QFileInfo::exists(archive))
        return NotDue;
    if (!QDir().mkpath(BackupFolder())) {
        m_error = QStringLiteral("The folder %1 cannot be created.").arg(BackupFolder());
        return Failed;
    }
    // The project folder is archived as it lies: its structure file is never rewritten.
    tirnZip zip;
    QString error;
    if (!zip.ZipFolder(folder, archive, m_project, error)) {
        m_error = error.isEmpty() ? QStringLiteral("The archive %1 was not written.").arg(archive)
                                  : error;
        return Failed;
    }
    return Made;
}
