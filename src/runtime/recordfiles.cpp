#include "runtime/recordfiles.h"

#include "core/str.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QDir>

void recordFiles::MoveToTrash(const windowHost *host, int objId, const QStringList &recIds)
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful || !host)
        return;
    QDir folder = host->Dir(host->CurrentProject(), false);
    if (!folder.cd(Str::dirFiles()) || !folder.cd(QString::number(objId)))
        return;
    for (const QString &text : recIds) {
        const QString id = text.trimmed();
        bool ok = false;
        // Only a plain record id names a record's folder.
        if (id.toInt(&ok) < 0 || !ok || !folder.cd(id))
            continue;
        useful->MoveFolderToRecycleBin(folder);
        folder.cdUp();
    }
}
