// The list-form view's part in the attached files of its detail panel and sub-lists: fetching
// them, sending a changed copy back, and storing a File field's value after its file was
// renamed or deleted.
#include "core/str.h"
#include "core/translator.h"
#include "model/omobject.h"
#include "runtime/avlistlink.h"
#include "runtime/attachedfiles.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/avsublist.h"
#include "runtime/link/viewformlink.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QFileInfo>

void viewFormLink::downloadFiles(QStringList files, bool thumbs, bool forTemplate)
{
    log(QStringLiteral("vfl::downloadFiles %1").arg(mainWindow->FileStorageKind()));
    attachedFiles::Download(mainWindow, this, files, thumbs, forTemplate);
}

void viewFormLink::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    log(QStringLiteral("vfl::DownloadFilesReady %1").arg(thumbs ? 1 : 0));
    if (forTemplate || !downloadRequester)
        return;
    if (downloadRequester == detailArea) {
        if (thumbs)
            detailArea->DisplayFiles();
        else
            detailArea->OpenFileReady();
        return;
    }
    if (auto *sublist = qobject_cast<avSublist *>(downloadRequester.data())) {
        if (thumbs)
            sublist->DisplayFiles();
        else
            sublist->OpenFileReady();
    }
}

void viewFormLink::fileChanged(QString filePath, int recId)
{
    log(QStringLiteral("vfl::fileChanged %1").arg(filePath));
    // The copy belongs to the record it was opened from, not to the one now on screen.
    attachedFiles::UploadChanged(mainWindow, this, objId, recId == -1 ? rIdToSel : recId,
                                 filePath, false);
}

// A sub-list's copy lies in its record's folder, "_files/<object>/<record>/<name>": it goes
// back to that record like the panel's.
void viewFormLink::fileChangedSub(QString filePath)
{
    QDir folder = QFileInfo(filePath).dir();
    bool recordOk = false;
    bool objectOk = false;
    const int record = folder.dirName().toInt(&recordOk);
    folder.cdUp();
    const int object = folder.dirName().toInt(&objectOk);
    if (recordOk && objectOk)
        attachedFiles::UploadChanged(mainWindow, this, object, record, filePath, false);
}

void viewFormLink::recordFileOperation(int objId, int recId, int fileFid, const QString &name)
{
    fileOperation.Record(objId, recId, fileFid, name);
}

void viewFormLink::renameFileSub(int subObjId, int subRecId, int fileFid, QString fileName)
{
    recordFileOperation(subObjId, subRecId, fileFid, fileName);
    RenameDeleteFileReady();
}

void viewFormLink::deleteFileSub(int subObjId, int subRecId, int fileFid, QString fileName)
{
    recordFileOperation(subObjId, subRecId, fileFid, QString());
    mainWindow->DelFile(this, subObjId, subRecId, fileName);
}
