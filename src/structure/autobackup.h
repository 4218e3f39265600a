#pragma once

#include <QDate>
#include <QString>

// The automatic backup of a local project when it opens: an archive of the project folder
// "Name_yyyy-MM-dd.tbase" in the folder "Backup" beside the projects root, made when the
// project's "AutoArchive" period has passed since the newest such archive.
class autoBackup
{
public:
    enum outcome { NotDue, Made, Failed };

    // projectsRoot is the folder that holds the project folders.
    autoBackup(const QString &projectsRoot, const QString &project);

    // Makes today's archive when it is due; on Failed, ErrorText() says why.
    outcome Run(const QDate &today);
    QString ErrorText() const { return m_error; }
    // The archive that Run made or would make.
    QString ArchivePath(const QDate &today) const;
    // The newest day among the project's archives; 2000-01-01 when there is none.
    QDate NewestBackup() const;
    // Whether an archive is due with the project's setting after that many days.
    static bool Due(int setting, qint64 days);

    QString BackupFolder() const;

private:
    QString m_root;
    QString m_project;
    QString m_error;
};
