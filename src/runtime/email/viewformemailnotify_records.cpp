// The e-mail notification view's records and their attached files: the card, the deletion
// with the record's files, fetching files for the detail panel and storing a File field
// after its file was renamed or deleted.
#include "model/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/attachedfiles.h"
#include "runtime/avlistemail.h"
#include "runtime/email/viewformemailnotify.h"
#include "runtime/link/avdetail.h"
#include "runtime/link/chainrequest.h"
#include "runtime/recorddeletion.h"
#include "widgets/windowhost.h"


void viewFormEmailNotify::AfterAddEdit(bool, int, int rIdToSel)
{
    LoadData(rIdToSel, false);
}

void viewFormEmailNotify::openModal(int formId, int objId, int recId, int tabCode, bool copy,
                                    int mainObjId)
{
    emit OpenModal(formId, objId, recId, form->editTabs, tabCode, copy, mainObjId);
}

void viewFormEmailNotify::editClicked(int recId)
{
    listRecordDblClicked(recId);
}

void viewFormEmailNotify::listRecordDblClicked(int recId)
{
    const QList<int> &tabs = form->editTabs;
    if (tabs.isEmpty() || recId == -1 || objId == 0)
        return;
    int active = tabs.first();
    if (detailArea && tabs.contains(detailArea->GetCurrentTab()))
        active = detailArea->GetCurrentTab();
    emit OpenModal(form->id, objId, recId, tabs, active, false, -1);
}

void viewFormEmailNotify::deleteRecord(int objId, int recId, bool confirmDel)
{
    if (recId == -1)
        return;
    if (confirmDel && !recordDeletion::Confirm(mainWindow, objId, true, this))
        return;
    road.DeletionSent(objId, {QString::number(recId)});
    // The form has no child entries, so no child rows point to the record.
    emit RequestData(Enums::RC_Delete,
                     chainRequest::DeleteRecord(mainWindow, objId, recId,
                                                listArea->GetFirstFidValue(), QString())
                         .toUtf8(),
                     true);
}

void viewFormEmailNotify::downloadFiles(QStringList files, bool thumbs, bool forTemplate)
{
    attachedFiles::Download(mainWindow, this, files, thumbs, forTemplate);
}

void viewFormEmailNotify::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    log(QStringLiteral("vfe::DownloadFilesReady %1").arg(thumbs ? 1 : 0));
    if (forTemplate || !downloadRequester || downloadRequester != detailArea)
        return;
    if (thumbs)
        detailArea->DisplayFiles();
    else
        detailArea->OpenFileReady();
}

void viewFormEmailNotify::fileChanged(QString filePath, int recId)
{
    log(QStringLiteral("vfl::fileChanged %1").arg(filePath));
    // The copy belongs to the record it was opened from, not to the one now on screen.
    attachedFiles::UploadChanged(mainWindow, this, objId, recId == -1 ? rIdToSel : recId,
                                 filePath);
}
