// Attached files on the cloud disk: the main window's one client, fetching files for the work
// windows, sending an edited copy back, renaming and deleting. The download under way and each
// change have a deadline of their own, which ends that wait alone; a file's download or upload
// runs from the last bytes of it that moved.
#include "app/mainwindow.h"

#include "app/settings.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "core/translator.h"
#include "network/clouddeadline.h"
#include "network/localcopies.h"
#include "network/yandex.h"
#include "runtime/workwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {
bool succeeded(int status)
{
    return status >= 200 && status <= 299;
}

QString recordPath(int objId, int recId, const QString &name)
{
    return QStringLiteral("%1/%2/%3").arg(objId).arg(recId).arg(name);
}
} // namespace

// The current item of the download under way when the answer names it; the wait for it ends.
bool MainWindow::awaitedDownload(const QString &fileName, downloadQueue::item *file)
{
    if (!downloads.Running() || !downloadQueue::Parse(downloads.Current(), file) ||
        fileName != recordPath(file->objId, file->recId, file->name))
        return false;
    cloudTimer->Stop();
    return true;
}

void MainWindow::initCloud()
{
    yandex = new Yandex(false, this);
    connect(yandex, &Yandex::Finished, this, &MainWindow::yandexReady);
    cloudTimer = new cloudDeadline(yandex, this);
    connect(cloudTimer, &cloudDeadline::Expired, this, &MainWindow::yandexTimeout);
}

void MainWindow::storageChanged()
{
    if (storage.type == Enums::FS_Cloud)
        yandex->SetData(storage.cloudUser, storage.cloudToken, storage.cloudFolder);
    else
        yandex->SetData(QString(), QString(), QString());
}

void MainWindow::SetCloudTimeouts(int check, int get, int change)
{
    cloudCheckTimeout = check;
    cloudGetTimeout = get;
    cloudChangeTimeout = change;
}

void MainWindow::YandexDownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                                     bool forTemplate)
{
    downloads.Start(requester, files, thumbs, forTemplate);
    if (settings->log && logger::instance()) {
        logger::instance()->Write(QStringLiteral("MW::YandexDF %1").arg(files.join(QStringLiteral(", "))));
        logger::instance()->Write(QStringLiteral("MW:YDF"));
    }
    ShowProgress(false, false, false);
    yandex_downloadNextFile();
}

void MainWindow::yandex_downloadNextFile()
{
    if (!downloads.TakeNext()) {
        downloadFileFinish();
        return;
    }
    downloadQueue::item file;
    if (!downloadQueue::Parse(downloads.Current(), &file)) {
        if (settings->log && logger::instance())
            logger::instance()->Write(
                QStringLiteral("MW::ydnf, not a file of a record: %1").arg(downloads.Current()));
        downloads.Finish();
        cloudTimer->Stop();
        hideCloudProgress();
        return;
    }
    SetProgressTitle(Translator::Tr(QStringLiteral("Check file existence %1")).arg(file.name));
    yandex->CheckFilesExistence(file.objId, file.recId, {file.name});
    cloudTimer->Start(cloudCheckTimeout, QStringLiteral("PROPFIND"));
}

void MainWindow::YandexPutFile(int objId, int recId, const QString &path)
{
    localCopies::Sending(path);
    startCloudChange({nullptr, QStringLiteral("PUT"),
                      recordPath(objId, recId, QFileInfo(path).fileName()), path});
    yandex->PutFile(objId, recId, path, false);
}

void MainWindow::YandexRenameFile(QWidget *requester, int objId, int recId,
                                  const QString &oldName, const QString &newName)
{
    // The disk is still there, but the record could not follow.
    if (RefusedForEndedConnection())
        return;
    startCloudChange({requester, QStringLiteral("MOVE"), recordPath(objId, recId, oldName),
                      oldName});
    yandex->RenameFile(objId, recId, oldName, newName);
    yandex->RenameFile(objId, recId, Str::prefixThumb() + oldName, Str::prefixThumb() + newName);
}

void MainWindow::YandexDeleteFile(QWidget *requester, int objId, int recId,
                                  const QString &fileName)
{
    if (RefusedForEndedConnection())
        return;
    startCloudChange({requester, QStringLiteral("DELETE"), recordPath(objId, recId, fileName),
                      fileName});
    yandex->DelFile(objId, recId, fileName);
    yandex->DelFile(objId, recId, Str::prefixThumb() + fileName);
}

void MainWindow::startCloudChange(cloudChange change)
{
    auto *deadline = new cloudDeadline(yandex, this);
    connect(deadline, &cloudDeadline::Expired, this,
            [this, deadline] { cloudChangeTimedOut(deadline); });
    change.deadline = deadline;
    cloudChanges.append(change);
    deadline->Start(cloudChangeTimeout, change.verb, change.path);
}

bool MainWindow::UploadsUnderWay() const
{
    if (curFileRequest == 3)
        return true;
    return std::any_of(cloudChanges.cbegin(), cloudChanges.cend(), [](const cloudChange &change) {
        return change.verb == QLatin1String("PUT");
    });
}

void MainWindow::dropUploads()
{
    for (int i = cloudChanges.size() - 1; i >= 0; --i) {
        if (cloudChanges.at(i).verb != QLatin1String("PUT"))
            continue;
        const cloudChange change = cloudChanges.takeAt(i);
        if (change.deadline)
            change.deadline->deleteLater();
        yandex->AbortRequests(change.verb, {change.path});
    }
    if (curFileRequest == 3) {
        fileTimer->stop();
        fileSocket->abort();
        fileReader.Reset();
        fileRequest.clear();
        uploadQueue.clear();
        curUpload.clear();
        curFileRequest = 0;
    }
    HideProgress();
}

void MainWindow::cloudChangeTimedOut(cloudDeadline *deadline)
{
    deadline->deleteLater();
    for (int i = 0; i < cloudChanges.size(); ++i) {
        if (cloudChanges.at(i).deadline != deadline)
            continue;
        const cloudChange change = cloudChanges.takeAt(i);
        const QString thumb = change.path.section(QLatin1Char('/'), 0, 1) + QLatin1Char('/') +
                              Str::prefixThumb() + change.path.section(QLatin1Char('/'), 2);
        yandex->AbortRequests(change.verb, {change.path, thumb});
        if (change.verb == QLatin1String("PUT"))
            hideCloudProgress();
        openError(Translator::Tr(QStringLiteral("Request timeout")));
        return;
    }
}

void MainWindow::hideCloudProgress()
{
    if (downloads.Running())
        return;
    for (const cloudChange &change : qAsConst(cloudChanges)) {
        if (change.verb == QLatin1String("PUT"))
            return;
    }
    HideProgress();
}

void MainWindow::cloudDownloadFailed(const QString &message)
{
    cloudTimer->Stop();
    downloads.Finish();
    hideCloudProgress();
    openError(message);
}

void MainWindow::yandexReady(int statusCode, QString verb, QString fileName, QByteArray output)
{
    const bool log = settings->log && logger::instance();
    if (verb == QLatin1String("PROPFIND")) {
        if (log)
            logger::instance()->Write(QStringLiteral("PROPFIND reply code %1 %2")
                                          .arg(statusCode)
                                          .arg(downloads.Current()));
        downloadQueue::item file;
        if (!awaitedDownload(fileName, &file))
            return;
        if (succeeded(statusCode)) {
            SetProgressTitle(Translator::Tr(QStringLiteral("Downloading file %1")).arg(file.name));
            yandex->GetFile(file.objId, file.recId, file.name);
            cloudTimer->Start(cloudGetTimeout, QStringLiteral("GET"), fileName);
            return;
        }
        if (downloads.ForTemplate()) {
            yandex_downloadNextFile();
            return;
        }
        if (downloads.Thumbs()) {
            downloadFileFinish();
            return;
        }
        cloudDownloadFailed(Yandex::LoginRefused(statusCode)
                                ? Yandex::LoginRefusedMessage()
                                : Translator::Tr(QStringLiteral("File not found")));
        return;
    }
    if (verb == QLatin1String("GET")) {
        if (log)
            logger::instance()->Write(QStringLiteral("GET reply code %1").arg(statusCode));
        downloadQueue::item file;
        if (!awaitedDownload(fileName, &file))
            return;
        // A thumbnail that does not come leaves its place to the loading icon.
        if (!succeeded(statusCode) && !downloads.Thumbs()) {
            cloudDownloadFailed(
                Yandex::LoginRefused(statusCode)
                    ? Yandex::LoginRefusedMessage()
                    : Translator::Tr(QStringLiteral("The file %1 could not be downloaded whole."))
                          .arg(file.name));
            return;
        }
        if (succeeded(statusCode)) {
            QString error;
            const QString prefix = downloads.Thumbs() ? Str::prefixThumb() : QString();
            if (!downloadQueue::Save(Dir(currentProject, false), file, prefix, output, &error)) {
                if (log)
                    logger::instance()->Write(QStringLiteral("CANNOT SAVE FILE %1").arg(error));
                cloudDownloadFailed(
                    Translator::Tr(QStringLiteral("The file %1 could not be written."))
                        .arg(file.name));
                return;
            }
        }
        yandex_downloadNextFile();
        return;
    }
    cloudChangeReady(statusCode, verb, fileName);
}

void MainWindow::cloudChangeReady(int statusCode, const QString &verb, const QString &fileName)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("%1 reply code %2").arg(verb).arg(statusCode));
    // Only the file's own answer counts; its thumbnail's follows the file or is missing.
    int index = -1;
    for (int i = 0; i < cloudChanges.size(); ++i) {
        if (cloudChanges.at(i).verb == verb && cloudChanges.at(i).path == fileName) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    const cloudChange change = cloudChanges.takeAt(index);
    if (change.deadline)
        change.deadline->deleteLater();
    if (verb == QLatin1String("PUT")) {
        hideCloudProgress();
        if (succeeded(statusCode)) {
            localCopies::Sent(change.name);
            return;
        }
        QString message = Translator::Tr(QStringLiteral("Failed to update file %1")).arg(fileName);
        if (Yandex::LoginRefused(statusCode))
            message += Str::NewLine() + Yandex::LoginRefusedMessage();
        openError(message);
        return;
    }
    // A file that is gone already is as good as deleted.
    const bool done = succeeded(statusCode) ||
                      (verb == QLatin1String("DELETE") && statusCode == 404);
    if (!done) {
        openError(Translator::Tr(verb == QLatin1String("MOVE")
                                     ? QStringLiteral("Failed to rename file %1")
                                     : QStringLiteral("Failed to delete file %1"))
                      .arg(change.name));
        return;
    }
    if (auto *window = qobject_cast<workWindow *>(change.requester.data()))
        window->RenameDeleteFileReady();
}

void MainWindow::yandexTimeout()
{
    downloadQueue::item file;
    if (downloadQueue::Parse(downloads.Current(), &file)) {
        const QString path = recordPath(file.objId, file.recId, file.name);
        yandex->AbortRequests(QStringLiteral("PROPFIND"), {path});
        yandex->AbortRequests(QStringLiteral("GET"), {path});
    }
    cloudDownloadFailed(Translator::Tr(QStringLiteral("Request timeout")));
    QGuiApplication::restoreOverrideCursor();
}
