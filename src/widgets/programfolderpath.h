#pragma once

#include <QString>

// Stored paths that begin with ".." are relative to the program's folder, ".." standing for
// that folder. Both directions touch only the leading part, never the rest of the path.
class programFolderPath
{
public:
    // The program's folder with native separators.
    static QString Folder();
    // A leading ".." (alone or before a separator) becomes the folder; other paths unchanged.
    static QString Expand(const QString &path, const QString &folder = Folder());
    // A path inside the folder (the folder followed by a separator or nothing) becomes ".."
    // and the rest; other paths unchanged.
    static QString Shorten(const QString &path, const QString &folder = Folder());
};
