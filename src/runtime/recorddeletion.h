#pragma once

#include <QStringList>

class QWidget;
class windowHost;

// What deleting a record of the open project asks and leaves behind.
class recordDeletion
{
public:
    // The question before one record of the object goes: it names the objects whose records
    // go with it and, with warnReferences, warns that links to it are lost; true for Yes.
    static bool Confirm(windowHost *host, int objId, bool warnReferences, QWidget *parent);
    // The question before the records of the object that the filter shows go; true for Yes.
    static bool ConfirmListed(windowHost *host, int objId, QWidget *parent);
    // Moves each record's folder of attached files ("_files/<object>/<record>") to the
    // desktop's trash; ids are trimmed, and what is not a record id, or has no folder, is
    // passed over.
    static void MoveFilesToTrash(const windowHost *host, int objId, const QStringList &recIds);
};
