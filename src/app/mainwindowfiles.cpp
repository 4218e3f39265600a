// Attached files of the work windows. A project worked on locally keeps them in its own folder,
// where the windows read and change them directly, so each operation is finished at once; a
// server project's files travel over the server's file port, one operation at a time, each a
// request frame and an answer frame on a socket of the GUI thread that never blocks it. The wait
// for an answer runs from the last bytes that moved either way, so a large file over a slow line
// gets through.
// Every download, the cloud disk's included, ends in downloadFileFinish.
#include "app/mainwindow.h"

#include "app/settings.h"
#include "core/err.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/str.h"
#include "core/translator.h"
#include "network/localcopies.h"
#include "network/networker.h"
#include "runtime/recordcard.h"
#include "runtime/workwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {
constexpr int DownloadAnswerMs = 30000;
constexpr int UploadAnswerMs = 30000;
constexpr int LongUploadAnswerMs = 60000;
constexpr int ShortAnswerMs = 20000;
constexpr int LongUploadLength = 10485760;

bool inProjectFolder(const MainWindow *window)
{
    return window->WorkLocal(false) && window->FileStorageKind() == Enums::FS_Local;
}

QByteArray requestJson(const QHash<QString, QString> &values)
{
    QJsonObject json;
    for (auto it = values.begin(); it != values.end(); ++it)
        json.insert(it.key(), it.value());
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The upload request. The file's base64 goes into the text as it is (its alphabet needs no
// escaping in JSON): through the JSON writer a file would be widened to UTF-16 and escaped a
// character at a time on the GUI thread, with several whole copies of it held at once.
QByteArray uploadJson(const QHash<QString, QString> &values, QByteArray content64)
{
    const QByteArray head = requestJson(values);
    const QByteArray key(",\"cont64\":\"");
    QByteArray json;
    json.reserve(head.size() + key.size() + content64.size() + 2);
    json.append(head.constData(), head.size() - 1);
    json.append(key);
    json.append(content64);
    content64.clear();
    json.append("\"}");
    return json;
}

// An answer that is no JSON object is null.
bool answerObject(const QByteArray &payload, QJsonObject *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *json = document.object();
    return true;
}

QString errorMeaning(const QString &error)
{
    if (error == QLatin1String("-1"))
        return QStringLiteral("File not found");
    if (error == QLatin1String("-2"))
        return QStringLiteral("Create thumb failed");
    if (error == QLatin1String("-3"))
        return QStringLiteral("Access denied");
    return error;
}

} // namespace

void MainWindow::initFileSocket()
{
    fileSocket = new QTcpSocket(this);
    fileTimer = new QTimer(this);
    fileTimer->setSingleShot(true);
    connect(fileSocket, &QTcpSocket::connected, this, &MainWindow::socketFilesConnected);
    connect(fileSocket, &QTcpSocket::readyRead, this, &MainWindow::socketFilesReadyRead,
            Qt::DirectConnection);
    connect(fileSocket, &QAbstractSocket::errorOccurred, this, &MainWindow::socketFilesError);
    connect(fileSocket, &QIODevice::bytesWritten, this, &MainWindow::fileBytesMoved);
    connect(fileTimer, &QTimer::timeout, this, &MainWindow::timerFileTimeout);
}

void MainWindow::SetFileTimeouts(int connectMs, int answerMs)
{
    fileConnectTimeout = connectMs;
    fileAnswerTimeout = answerMs;
}

void MainWindow::fileLog(const QString &line) const
{
    if (settings->log && logger::instance())
        logger::instance()->Write(line);
}

void MainWindow::startFileOperation(std::function<void()> begin)
{
    if (curFileRequest != 0) {
        waitingFileOperations.append(std::move(begin));
        return;
    }
    begin();
}

void MainWindow::endFileOperation()
{
    curFileRequest = 0;
    fileRequest.clear();
    if (waitingFileOperations.isEmpty())
        return;
    // The next operation starts from the event loop, not from inside the answer's handler.
    QTimer::singleShot(0, this, [this] {
        if (curFileRequest != 0 || waitingFileOperations.isEmpty())
            return;
        waitingFileOperations.takeFirst()();
    });
}

void MainWindow::fileSocketSend(const QByteArray &payload, int timeoutMs)
{
    fileRequest = payload;
    fileRequestTimeout = fileAnswerTimeout > 0 ? fileAnswerTimeout : timeoutMs;
    if (fileSocket->state() == QAbstractSocket::ConnectedState) {
        socketFilesConnected();
        return;
    }
    bool known = false;
    const QString address = workerLanAddress(&known);
    auto *worker = qobject_cast<netWorker *>(dispatcher->Worker());
    const quint16 port = worker ? worker->FilePort() : 0;
    fileSocket->abort();
    fileReader.Reset();
    if (address.isEmpty() || port == 0) {
        fileLog(QStringLiteral("!waitForConnected"));
        // Reported from the event loop, as a refused connection is.
        QTimer::singleShot(0, this, [this, operation = curFileRequest] {
            if (curFileRequest == operation && !fileRequest.isEmpty())
                fileOperationFailed(QStringLiteral("no file port"));
        });
        return;
    }
    fileTimer->start(fileConnectTimeout);
    fileSocket->connectToHost(address, port);
}

void MainWindow::socketFilesConnected()
{
    if (fileRequest.isEmpty())
        return;
    fileReader.Reset();
    fileSocket->write(fileFrame::Make(fileRequest));
    fileRequest.clear();
    fileTimer->start(fileRequestTimeout);
}

void MainWindow::fileBytesMoved()
{
    // While connecting the request is still held and the connection's own deadline runs.
    if (curFileRequest != 0 && fileRequest.isEmpty() && fileTimer->isActive())
        fileTimer->start(fileRequestTimeout);
}

void MainWindow::socketFilesError()
{
    // A socket left open after a delete may close while nothing is awaited.
    if (curFileRequest == 0)
        return;
    fileOperationFailed(fileSocket->errorString());
}

void MainWindow::timerFileTimeout()
{
    if (curFileRequest == 0)
        return;
    fileOperationFailed(QStringLiteral("time-out"));
}

void MainWindow::socketFilesReadyRead()
{
    if (curFileRequest == 0) {
        fileSocket->readAll();
        return;
    }
    fileLog(QStringLiteral("MW socketFilesReadyRead, curFileRequest %1, fbs %2, ba %3")
                .arg(curFileRequest)
                .arg(fileReader.PendingSize())
                .arg(fileSocket->bytesAvailable()));
    QByteArray payload;
    switch (fileReader.Read(fileSocket, &payload)) {
    case fileFrame::Status::NeedMore:
        fileBytesMoved();
        return;
    case fileFrame::Status::Broken:
        fileOperationFailed(QStringLiteral("broken frame"));
        return;
    case fileFrame::Status::FrameRead:
        break;
    }
    fileTimer->stop();
    switch (curFileRequest) {
    case 1:
        socketFilesReadyDownload(payload);
        break;
    case 2:
        socketFilesReadyCheckExistence(payload);
        break;
    case 3:
        socketFilesReadyUpload(payload);
        break;
    case 4:
        socketFilesReadyRenameDelete(payload);
        break;
    default:
        break;
    }
}

void MainWindow::fileOperationFailed(const QString &why)
{
    fileLog(QStringLiteral("MW file operation %1 failed: %2").arg(curFileRequest).arg(why));
    fileTimer->stop();
    fileSocket->abort();
    fileReader.Reset();
    fileRequest.clear();
    const int operation = curFileRequest;
    QWidget *asker = fileAsker;
    const QString message =
        Translator::Tr(QStringLiteral("The server's attached files could not be reached."));
    switch (operation) {
    case 1:
        curFileRequest = 0;
        // Thumbnails that did not come leave their places to the loading icon; a file the
        // user asked for is not opened from an older copy as if it had come.
        if (downloads.Thumbs()) {
            downloadFileFinish();
        } else {
            downloads.Finish();
            HideProgress();
        }
        msgBox(message, Enums::MT_Error, asker);
        break;
    case 2:
        curFileRequest = 0;
        HideProgress();
        msgBox(message, Enums::MT_Error, asker);
        if (auto *card = qobject_cast<recordCard *>(asker))
            card->CheckFilesExistReady({});
        break;
    case 3:
        curFileRequest = 0;
        if (!curUpload.isEmpty())
            failedFiles << curUpload;
        failedFiles << uploadQueue;
        uploadQueue.clear();
        curUpload.clear();
        uploadsEnded(asker, uploadedFiles, failedFiles);
        break;
    case 4:
        curFileRequest = 0;
        HideProgress();
        msgBox(Translator::Tr(QStringLiteral("Failed to delete file %1")).arg(deleteName),
               Enums::MT_Error, asker);
        break;
    default:
        break;
    }
    endFileOperation();
}

void MainWindow::DownloadFiles(QWidget *requester, const QStringList &files, bool thumbs,
                               bool forTemplate)
{
    fileLog(QStringLiteral("MW DF %1, prev %2, %3, %4")
                .arg(files.join(QLatin1Char(',')), downloads.Queued().join(QLatin1Char(',')))
                .arg(int(thumbs))
                .arg(int(forTemplate)));
    if (!dispatcher->Worker()) {
        // After the connection ended no copy here is known to be current: a file to open is
        // refused as every request is.
        if (!thumbs && RefusedForEndedConnection())
            return;
        // Without a server the files are in the project folder already: the download ends
        // at once.
        downloads.Start(requester, files, thumbs, forTemplate);
        downloadFileFinish();
        return;
    }
    if (curFileRequest == 1 && downloads.Running() && downloads.Requester() == requester) {
        downloads.Replace(files, thumbs, forTemplate);
        return;
    }
    const QPointer<QWidget> asker(requester);
    startFileOperation([this, asker, files, thumbs, forTemplate] {
        fileAsker = asker;
        curFileRequest = 1;
        downloads.Start(asker.data(), files, thumbs, forTemplate);
        ShowProgress(false, false, false);
        fileLog(QStringLiteral("MW:DF"));
        downloadNextFile();
    });
}

void MainWindow::downloadNextFile()
{
    if (!downloads.TakeNext()) {
        fileLog(QStringLiteral("MW::downloadNextFile, finish"));
        fileSocket->abort();
        curFileRequest = 0;
        downloadFileFinish();
        endFileOperation();
        return;
    }
    const QString current = downloads.Current();
    fileLog(QStringLiteral("MW downloadNextFile %1, left %2")
                .arg(current)
                .arg(downloads.Queued().size()));
    downloadQueue::item file;
    if (!downloadQueue::Parse(current, &file)) {
        fileLog(QStringLiteral("MW::dnf, parts.count() != 3: %1/%2")
                    .arg(current.split(Str::Sep1(), Qt::SkipEmptyParts).size())
                    .arg(current));
        // The download stops without telling the window.
        downloads.Finish();
        fileSocket->abort();
        HideProgress();
        curFileRequest = 0;
        endFileOperation();
        return;
    }
    fileSocketSend(
        requestJson({{QStringLiteral("code"), QStringLiteral("1")},
                     {QStringLiteral("db"), currentProject},
                     {Str::TagObjId(), QString::number(file.objId)},
                     {Str::TagRecId(), QString::number(file.recId)},
                     {Str::TagFileNames(), file.name},
                     {QStringLiteral("th"),
                      downloads.CurrentThumbs() ? QStringLiteral("1") : QStringLiteral("0")}}),
        DownloadAnswerMs);
}

void MainWindow::socketFilesReadyDownload(const QByteArray &payload)
{
    fileLog(QStringLiteral("MW sfrd %1, %2").arg(downloads.Current()).arg(payload.size()));
    QJsonObject json;
    answerObject(payload, &json);
    const QString current = downloads.Current();
    downloadQueue::item asked;
    downloadQueue::Parse(current, &asked);
    const QString notWhole =
        Translator::Tr(QStringLiteral("The file %1 could not be downloaded whole.")).arg(asked.name);
    // What the user is told when the file did not come; empty when it did.
    QString failure;
    if (json.contains(QLatin1String("error"))) {
        const QString error = json.value(QLatin1String("error")).toString();
        fileLog(QStringLiteral("err %1 %2").arg(errorMeaning(error), current));
        failure = error == QLatin1String("-1") ? Translator::Tr(QStringLiteral("File not found"))
                                               : notWhole;
    } else if (!json.contains(Str::TagObjId()) || !json.contains(Str::TagRecId()) ||
               !json.contains(Str::TagFileNames()) || !json.contains(QLatin1String("cont64"))) {
        fileLog(QStringLiteral("jObjId || jRecId undefined: ") + current);
        failure = notWhole;
    } else {
        downloadQueue::item answered = asked;
        answered.name = json.value(Str::TagFileNames()).toString();
        // Only the record that was asked for is written, and only a bare name in its folder.
        if (json.value(Str::TagObjId()).toString() != QString::number(asked.objId) ||
            json.value(Str::TagRecId()).toString() != QString::number(asked.recId)) {
            fileLog(QStringLiteral("MW sfrd foreign record: ") + current);
            failure = notWhole;
        } else {
            // Each copy of a large file goes as soon as the next one is made.
            QByteArray bytes;
            {
                QByteArray text = json.take(QLatin1String("cont64")).toString().toLatin1();
                bytes = QByteArray::fromBase64(text);
            }
            fileLog(QStringLiteral("save file %1").arg(answered.name));
            QString error;
            if (!downloadQueue::Save(Dir(currentProject, false), answered, QString(), bytes,
                                     &error)) {
                fileLog(QStringLiteral("CANNOT OPEN FILE %1").arg(error));
                failure = Translator::Tr(QStringLiteral("The file %1 could not be written."))
                              .arg(asked.name);
            }
        }
    }
    // A thumbnail that did not come leaves its place to the loading icon, also when a file the
    // user asked for has been queued behind it; a file the user asked for is not opened from
    // whatever older copy is here, as if it had come.
    if (!failure.isEmpty() && !downloads.CurrentThumbs()) {
        serverDownloadFailed(failure);
        return;
    }
    downloadNextFile();
}

void MainWindow::serverDownloadFailed(const QString &message)
{
    fileSocket->abort();
    curFileRequest = 0;
    downloads.Finish();
    HideProgress();
    endFileOperation();
    openError(message);
}

void MainWindow::UploadFiles(QWidget *requester, int objId, int recId, const QStringList &paths)
{
    fileLog(QStringLiteral("MW::UploadFiles"));
    // No connection is left to carry them: the upload ends at once, as one that failed.
    if (!dispatcher->Worker()) {
        uploadsEnded(requester, {}, paths);
        return;
    }
    const QPointer<QWidget> asker(requester);
    startFileOperation([this, asker, objId, recId, paths] {
        fileAsker = asker;
        curFileRequest = 3;
        uploadedFiles.clear();
        failedFiles.clear();
        uploadObjId = QString::number(objId);
        uploadRecId = QString::number(recId);
        uploadQueue = paths;
        curUpload.clear();
        ShowProgress(false, false, false);
        fileLog(QStringLiteral("MW:UF"));
        uploadNextFile();
    });
}

void MainWindow::uploadNextFile()
{
    while (!uploadQueue.isEmpty()) {
        curUpload = uploadQueue.takeFirst();
        QFile file(curUpload);
        // A file that is gone or unreadable is on neither list.
        if (!QFileInfo(curUpload).isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        // Larger than any frame the file port takes: it could never come back.
        if (file.size() > fileFrame::MaxFile) {
            failedFiles << curUpload;
            continue;
        }
        QByteArray content;
        {
            const QByteArray bytes = file.readAll();
            // What goes back is what the copy holds now; a later edit is one of its own.
            localCopies::Sending(curUpload, bytes);
            content = bytes.toBase64();
        }
        file.close();
        const QByteArray json = uploadJson({{QStringLiteral("code"), QStringLiteral("3")},
                                            {QStringLiteral("db"), currentProject},
                                            {Str::TagObjId(), uploadObjId},
                                            {Str::TagRecId(), uploadRecId},
                                            {Str::TagFileNames(), QFileInfo(curUpload).fileName()}},
                                           std::move(content));
        fileSocketSend(json, json.size() >= LongUploadLength ? LongUploadAnswerMs : UploadAnswerMs);
        return;
    }
    curUpload.clear();
    fileSocket->abort();
    curFileRequest = 0;
    const QPointer<QWidget> asker = fileAsker;
    const QStringList done = uploadedFiles;
    const QStringList failed = failedFiles;
    endFileOperation();
    uploadsEnded(asker, done, failed);
}

void MainWindow::uploadsEnded(QWidget *asker, const QStringList &done, const QStringList &failed)
{
    HideProgress();
    // A card reports its files itself; a copy edited outside the program has nobody else to
    // say that its changes did not reach the server.
    if (auto *card = qobject_cast<recordCard *>(asker)) {
        card->UploadFileReady(done, failed);
        return;
    }
    if (failed.isEmpty())
        return;
    QStringList names;
    bool tooLarge = false;
    for (const QString &path : failed) {
        const QFileInfo info(path);
        names << info.fileName();
        tooLarge = tooLarge || info.size() > fileFrame::MaxFile;
    }
    QString text = Translator::Tr(QStringLiteral("The changed file %1 was not sent to the server; "
                                                 "the edited copy stays on this computer."))
                       .arg(names.join(QStringLiteral(", ")));
    if (tooLarge)
        text += QLatin1Char('\n') +
                Translator::Tr(QStringLiteral("The file is too large and cannot be uploaded."));
    openError(text);
}

void MainWindow::socketFilesReadyUpload(const QByteArray &payload)
{
    fileLog(QStringLiteral("MW sfru"));
    QJsonObject json;
    if (!answerObject(payload, &json)) {
        fileOperationFailed(QStringLiteral("upload answer is no JSON"));
        return;
    }
    if (json.contains(QLatin1String("error"))) {
        fileLog(QStringLiteral("upload err %1 %2")
                    .arg(errorMeaning(json.value(QLatin1String("error")).toString()), curUpload));
        failedFiles << curUpload;
    } else {
        // The server holds this content now: the next opening fetches whatever is newer.
        localCopies::Sent(curUpload);
        uploadedFiles << curUpload;
    }
    curUpload.clear();
    uploadNextFile();
}

void MainWindow::CheckFiles(QWidget *card, int objId, int recId, const QStringList &names)
{
    fileLog(QStringLiteral("MW::CheckFiles"));
    const QPointer<QWidget> asker(card);
    startFileOperation([this, asker, objId, recId, names] {
        fileAsker = asker;
        curFileRequest = 2;
        SetProgressTitle(Translator::Tr(QStringLiteral("Check file existence %1"))
                             .arg(names.join(QLatin1Char(':'))));
        fileSocketSend(requestJson({{QStringLiteral("code"), QStringLiteral("2")},
                                    {QStringLiteral("db"), currentProject},
                                    {Str::TagObjId(), QString::number(objId)},
                                    {Str::TagRecId(), QString::number(recId)},
                                    {Str::TagFileNames(), names.join(QLatin1Char(':'))}}),
                       ShortAnswerMs);
    });
}

void MainWindow::socketFilesReadyCheckExistence(const QByteArray &payload)
{
    fileLog(QStringLiteral("MW sfrce"));
    QJsonObject json;
    if (!answerObject(payload, &json)) {
        fileOperationFailed(QStringLiteral("existence answer is no JSON"));
        return;
    }
    fileSocket->abort();
    if (json.contains(QLatin1String("error")))
        fileLog(QStringLiteral("err check ") + json.value(QLatin1String("error")).toString());
    const QStringList existing =
        json.value(QLatin1String("exist")).toString().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    curFileRequest = 0;
    if (auto *card = qobject_cast<recordCard *>(fileAsker.data()))
        card->CheckFilesExistReady(existing);
    endFileOperation();
}

bool MainWindow::RefusedForEndedConnection()
{
    if (!connectionEnded || dispatcher->Worker() || WorkLocal(false))
        return false;
    openError(Err::NotConnected());
    return true;
}

void MainWindow::DelFile(QWidget *requester, int objId, int recId, const QString &fileName)
{
    fileLog(QStringLiteral("MW::DelFile"));
    if (RefusedForEndedConnection())
        return;
    if (inProjectFolder(this)) {
        // The window removed the file from the record's folder before asking; what is left
        // is to let it store the emptied field.
        if (auto *window = qobject_cast<workWindow *>(requester))
            window->RenameDeleteFileReady();
        return;
    }
    if (!dispatcher->Worker())
        return;
    fileLog(QStringLiteral("MW:DelF"));
    const QPointer<QWidget> asker(requester);
    startFileOperation([this, asker, objId, recId, fileName] {
        fileAsker = asker;
        curFileRequest = 4;
        deleteName = fileName;
        ShowProgress(false, false, false);
        fileSocketSend(requestJson({{QStringLiteral("code"), QStringLiteral("4")},
                                    {QStringLiteral("db"), currentProject},
                                    {Str::TagObjId(), QString::number(objId)},
                                    {Str::TagRecId(), QString::number(recId)},
                                    {Str::TagFileNames(), fileName}}),
                       ShortAnswerMs);
    });
}

void MainWindow::socketFilesReadyRenameDelete(const QByteArray &payload)
{
    fileLog(QStringLiteral("MW sfrrd"));
    QJsonObject json;
    // A file that was not there any more counts as deleted.
    if (!answerObject(payload, &json) ||
        (json.contains(QLatin1String("error")) &&
         json.value(QLatin1String("error")).toString() != QLatin1String("-1"))) {
        fileOperationFailed(QStringLiteral("delete refused"));
        return;
    }
    HideProgress();
    curFileRequest = 0;
    if (auto *window = qobject_cast<workWindow *>(fileAsker.data()))
        window->RenameDeleteFileReady();
    endFileOperation();
}

void MainWindow::downloadFileFinish()
{
    fileLog(QStringLiteral("MW::downloadFileFinish"));
    downloads.Finish();
    cloudTimer->Stop();
    hideCloudProgress();
    if (auto *window = qobject_cast<workWindow *>(downloads.Requester()))
        window->DownloadFilesReady(downloads.Thumbs(), downloads.ForTemplate());
}
