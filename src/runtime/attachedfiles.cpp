#include "runtime/attachedfiles.h"

#include "core/enums.h"
#include "core/translator.h"
#include "model/omobject.h"
#include "runtime/card/cardrequest.h"
#include "widgets/windowhost.h"

#include <QFileInfo>

void attachedFiles::Download(windowHost *host, QWidget *requester, const QStringList &files,
                             bool thumbs, bool forTemplate)
{
    if (!host)
        return;
    if (host->FileStorageKind() == Enums::FS_Local)
        host->DownloadFiles(requester, files, thumbs, forTemplate);
    else if (host->FileStorageKind() == Enums::FS_Cloud)
        host->YandexDownloadFiles(requester, files, thumbs, forTemplate);
}

void attachedFiles::UploadChanged(windowHost *host, QWidget *requester, int objId, int recId,
                                  const QString &filePath, bool lightOverlay)
{
    const QFileInfo info(filePath);
    if (!host || !info.exists())
        return;
    const int kind = host->FileStorageKind();
    if (kind != Enums::FS_Cloud && (kind != Enums::FS_Local || host->WorkLocal(false)))
        return;
    host->ShowProgress(lightOverlay, false, false);
    host->SetProgressTitle(Translator::Tr(QStringLiteral("Updating file %1")).arg(info.fileName()));
    if (kind == Enums::FS_Cloud)
        host->YandexPutFile(objId, recId, filePath);
    else
        host->UploadFiles(requester, objId, recId, {filePath});
}

void attachedFiles::Record(int objId, int recId, int fileFid, const QString &name)
{
    this->objId = objId;
    this->recId = recId;
    this->fileFid = fileFid;
    fileName = name;
}

void attachedFiles::Stored()
{
    objId = -1;
    recId = -1;
}

QString attachedFiles::SaveRequest(const windowHost *host, const QString &recordKey) const
{
    const omObject *owner = host ? host->FindObj(objId) : nullptr;
    if (objId == -1 || recId == -1 || fileFid == -1 || !owner)
        return QString();
    return cardRequest::Save(objId, omObject::TableName(owner),
                             cardRequest::SaveItems({{fileFid, fileName}}), {}, recordKey, recId);
}
