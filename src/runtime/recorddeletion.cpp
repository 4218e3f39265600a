#include "runtime/recorddeletion.h"

#include "core/str.h"
#include "core/translator.h"
#include "engine/deletionquestion.h"
#include "formulas/usefulfunctions.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QMessageBox>

bool recordDeletion::Confirm(windowHost *host, int objId, bool warnReferences, QWidget *parent)
{
    return host->Question(Translator::Tr(QStringLiteral("Record deletion")),
                          deletionQuestion::Text(host->GetObjects(), objId, warnReferences),
                          Str::Yes(), Str::No(), true, parent) == QMessageBox::Yes;
}

bool recordDeletion::ConfirmListed(windowHost *host, int objId, QWidget *parent)
{
    return host->Question(Translator::Tr(QStringLiteral("Records deletion")),
                          deletionQuestion::ListedText(host->GetObjects(), objId), Str::Yes(),
                          Str::No(), false, parent) == QMessageBox::Yes;
}

void recordDeletion::MoveFilesToTrash(const windowHost *host, int objId, const QStringList &recIds)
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
