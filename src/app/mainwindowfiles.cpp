// Attached files of the work windows. A project worked on locally keeps them in its own folder,
// where the windows read and change them directly, so each operation is finished at once; a
// server project's files travel over the server's file transfer, which this version lacks.
// Every download, the cloud disk's included, ends in downloadFileFinish.
#include "app/mainwindow.h"

#include "app/settings.h"
#include "core/logger.h"
#include "core/translator.h"
#include "runtime/workwindow.h"

#include <QTimer>

namespace {
bool inProjectFolder(const MainWindow *window)
{
    return window->WorkLocal(false) && window->FileStorageKind() == Enums::FS_Local;
}

void tellNoTransfer(MainWindow *window, QWidget *requester)
{
    window->HideProgress();
    window->msgBox(Translator::Tr(QStringLiteral(
                       "Attached files of a server project cannot be transferred yet.")),
                   Enums::MT_Error, requester);
}
} // namespace

void MainWindow::DownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                               bool forTemplate)
{
    if (!inProjectFolder(this)) {
        tellNoTransfer(this, requester);
        return;
    }
    // The files are in the project folder already: the download ends at once.
    downloads.Start(requester, files, thumbs, forTemplate);
    downloadFileFinish();
}

void MainWindow::downloadFileFinish()
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW::downloadFileFinish"));
    downloads.Finish();
    if (cloudChanges.isEmpty())
        cloudTimer->stop();
    HideProgress();
    if (auto *window = qobject_cast<workWindow *>(downloads.Requester()))
        window->DownloadFilesReady(downloads.Thumbs(), downloads.ForTemplate());
}

void MainWindow::UploadFiles(QWidget *requester, int, int, const QStringList &)
{
    // A local copy that changed is the file itself.
    if (!inProjectFolder(this))
        tellNoTransfer(this, requester);
}

void MainWindow::DelFile(QWidget *requester, int, int, const QString &)
{
    if (!inProjectFolder(this)) {
        tellNoTransfer(this, requester);
        return;
    }
    // The window removed the file from the record's folder before asking; what is left is to
    // let it store the emptied field.
    if (auto *window = qobject_cast<workWindow *>(requester))
        window->RenameDeleteFileReady();
}
