#pragma once

#include <QStringList>

class windowHost;

// The folders of attached files that the records of an object keep in the open project.
class recordFiles
{
public:
    // Moves each record's folder ("_files/<object>/<record>") to the desktop's trash; ids are
    // trimmed, and what is not a record id, or has no folder, is passed over.
    static void MoveToTrash(const windowHost *host, int objId, const QStringList &recIds);
};
