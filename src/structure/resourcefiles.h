#pragma once

#include <QString>
#include <QStringList>

// The picture files of a project's "_resource" folder: which files count, the size they may
// have, and renaming and replacing them without losing one.
class resourceFiles
{
public:
    resourceFiles() = delete;

    // The largest picture taken, in bytes.
    static constexpr qint64 MaxImageSize = 65536;

    // The picture files of the folder, sorted by file name ignoring case.
    static QStringList Images(const QString &folder);
    // A base name fit for a picture: not blank, not "." or "..", without a path separator or
    // a control character.
    static bool IsSafeName(const QString &name);
    // The picture renamed: the old folder, the new name and the old suffix; empty when the
    // name is not fit or the result would leave the folder.
    static QString RenamedPath(const QString &oldPath, const QString &newName);
    // Copies the file over the target through a temporary file of the target's folder that
    // replaces the target only once it is complete, so a failed copy keeps the target. The
    // copy gets the mode of new files, not the source's. False when anything fails.
    static bool CopyReplacing(const QString &source, const QString &target);
};
