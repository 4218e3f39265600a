#pragma once

#include "projects/dbown.h"
#include "projects/dbremote.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The entries of the projects root: one folder per local project or connection, its
// properties in the folder's settings file. Reads and writes them; shows nothing.
class projectFolders
{
public:
    struct entry
    {
        QString name;
        int kind = 1;
    };

    explicit projectFolders(const QString &root);

    // A name that can be a folder directly under the root: not empty, not "." or "..", without
    // path separators or control characters.
    static bool IsValidName(const QString &name);
    // The import work folder's name (ignoring case and surrounding blanks): an archive import
    // empties that folder, and the list never shows it, so no project may bear it.
    static bool IsReserved(const QString &name);
    // What the dialogs accept as a new entry's name: valid once trimmed, not reserved and, as
    // given, not among the taken names (ignoring case).
    static bool NameAcceptable(const QString &name, const QStringList &taken);
    static QByteArray CompressPassword(const QString &password);
    static QString UncompressPassword(const QByteArray &stored);

    QString Root() const { return m_root; }
    // Every sub-folder, by name.
    QStringList ExistNames() const;
    // The listed entries whose names contain the filter (ignoring case), sorted by name
    // ignoring case; the records of the listed entries are stored. `log` gets the reason for
    // each skipped folder.
    QList<entry> Scan(const QString &filter, const std::function<void(const QString &)> &log);

    // The record of a listed entry; the empty record for an unknown name.
    dbOwn Own(const QString &name) const { return m_own.value(name); }
    dbRemote Remote(const QString &name) const { return m_remote.value(name); }

    // Creates the folder with its settings file and empty database; on failure removes the
    // folder when this call created it and gives the reason.
    bool CreateProject(const dbOwn &base, QString *error);
    bool CreateConnection(const dbRemote &conn, QString *error);
    // Writes the record into the folder `name` (connections without "Type").
    bool WriteProject(const QString &name, const dbOwn &base);
    bool WriteConnection(const QString &name, const dbRemote &conn, bool withType);
    // Renames the folder; equal names succeed at once, a reserved new name fails.
    bool Rename(const QString &oldName, const QString &newName);
    // Whether the settings file holds the "Type" and "AutoArchive" of the stored record.
    bool CheckSettingsWritten(const QString &name) const;

private:
    QString iniPath(const QString &name) const;
    bool createFolder(const QString &name, QString *error);

    QString m_root;
    QHash<QString, dbOwn> m_own;
    QHash<QString, dbRemote> m_remote;
};
