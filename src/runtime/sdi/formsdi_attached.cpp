// The object window's part in the attached files of its detail panel: fetching, sending a
// changed copy back, and storing a File field's value after a renaming or a deletion.
#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "runtime/arealist.h"
#include "runtime/sdi/areadetail.h"
#include "runtime/attachedfiles.h"
#include "runtime/sdi/formsdi.h"
#include "widgets/windowhost.h"

#include <QFileInfo>

void formSdi::downloadFiles(const QStringList &files, bool thumbs, bool forTemplate)
{
    if (mainWindow->FileStorageKind() == Enums::FS_Local)
        mainWindow->DownloadFiles(this, files, thumbs, forTemplate);
    else if (mainWindow->FileStorageKind() == Enums::FS_Cloud)
        mainWindow->YandexDownloadFiles(this, files, thumbs, forTemplate);
}

void formSdi::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    if (forTemplate)
        mainWindow->ShowProgress(true, false, false);
    if (thumbs)
        detailArea->DisplayFiles();
    else
        detailArea->OpenFileReady();
}

void formSdi::fileChanged(const QString &filePath, int recId)
{
    // The copy belongs to the record it was opened from, not to the one now on screen.
    attachedFiles::UploadChanged(mainWindow, this, objId, recId == -1 ? curRecId : recId,
                                 filePath);
}

// The panel renamed the file in the record's folder already: the record follows at once.
void formSdi::renameFile(int fileFid, const QString &newName)
{
    storeFileField(curRecId, fileFid, newName);
}

void formSdi::deleteFile(int fileFid, const QString &fileName)
{
    fileFieldId = fileFid;
    fileRecId = curRecId;
    fileFieldValue.clear();
    mainWindow->DelFile(this, objId, curRecId, fileName);
}

// The record's field follows once the file itself is renamed or gone on the disk.
void formSdi::renameFileYandex(int fileObjId, int recId, int fileFid, const QString &fileName,
                               const QString &newName)
{
    fileFieldId = fileFid;
    fileRecId = recId;
    fileFieldValue = newName;
    mainWindow->YandexRenameFile(this, fileObjId, recId, fileName, newName);
}

void formSdi::deleteFileYandex(int fileObjId, int recId, int fileFid, const QString &fileName)
{
    fileFieldId = fileFid;
    fileRecId = recId;
    fileFieldValue.clear();
    mainWindow->YandexDeleteFile(this, fileObjId, recId, fileName);
}

void formSdi::RenameDeleteFileReady()
{
    if (mainWindow->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("fSdi::RenameDeleteFileReady"));
    // Only the field of the deletion that finished, and only once: a second report, or one
    // for an operation the window did not start, stores nothing.
    if (fileFieldId == -1)
        return;
    const int fid = fileFieldId;
    fileFieldId = -1;
    storeFileField(fileRecId, fid, fileFieldValue);
    fileFieldValue.clear();
}

void formSdi::storeFileField(int recId, int fileFid, const QString &value)
{
    if (recId == -1 || fileFid == -1)
        return;
    QString stored = value;
    stored.replace(Str::DblQuote(), Str::DblQuote() + Str::DblQuote());
    const QStringList fields{QString::number(objId),
                             tableName,
                             QString::number(fileFid) + Str::Sep4() + stored,
                             QString(),
                             listArea->GetFirstFidValue(),
                             QString::number(recId)};
    emit RequestData(Enums::RC_Edit, fields.join(Str::Sep2()).toUtf8());
}
