#pragma once

#include "model/projectinfo.h"

#include <QByteArray>
#include <QString>

// The rules of project archives that need no window: which structures may be exported, the
// export itself, what an archive's first bytes tell, and the tidying of an unpacked project
// of an older version.
class projectArchive
{
public:
    // The structure version this program writes.
    static QString Version() { return QStringLiteral("6.1"); }

    // Whether a structure (the uncompressed structure file) can be exported by this version:
    // JSON whose "ver" is a text beginning with "6.".
    static bool CanExport(const QByteArray &structure);
    // The attached-files archive that goes with an archive: same folder, its complete base
    // name and "tfiles".
    static QString FilesArchive(const QString &archive);
    // An archive whose first bytes are missing or all zero.
    static bool Corrupted(const QByteArray &magic);
    // The container version written in an archive's first bytes, 60 for "Tirn600"; 0 when
    // they hold no number.
    static int ContainerVersion(const QByteArray &magic);
    // Whether a structure version is later than this program's.
    static bool LaterVersion(const QString &version);

    // Writes the project folder into the archive of info's path, with info's name and remarks
    // in the archive's structure only (the project's own file is never rewritten), and, when
    // asked and present, its "_files" into the attached-files archive. Empty on success,
    // otherwise the reason; a failed archive is not left behind.
    static QString Export(const QString &projectDir, const projectInfo &info, bool archiveFiles);

    // Gives the files of the first older base name found in the folder the current base name,
    // each keeping its own last extension; the name used, or empty.
    static QString RenameOlderFiles(const QString &folder);
    // An older ".resource" folder becomes "_resource", or its pictures join an existing
    // "_resource" without replacing any there. False when something could not be moved; the
    // older folder then stays, so that no picture is lost.
    static bool MergeResources(const QString &folder);
};
