// The record card's attached files: choosing them, the existence check before the record is
// saved, storing them after it (the project folder, the server's file port or the cloud disk)
// and the card that makes one record per chosen file.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "network/clouddeadline.h"
#include "network/yandex.h"
#include "runtime/card/cardrequest.h"
#include "runtime/card/ui_formmodal.h"
#include "widgets/ctrlfile.h"
#include "widgets/progressoverlay.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

formModal::fileChooser formModal::ChooseFiles;
int formModal::CloudCheckMsPerName = 25000;
int formModal::CloudSendMs = 100000;

namespace {

QStringList chooseCardFiles(QWidget *parent, const QString &folder, bool several)
{
    const QString caption = Translator::Tr(QStringLiteral("Choose a file"));
    const QString filter = QStringLiteral("All files(*.*)");
    if (formModal::ChooseFiles)
        return formModal::ChooseFiles(parent, caption, folder, filter, several);
    if (several)
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    const QString one = QFileDialog::getOpenFileName(parent, caption, folder, filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

bool cardImageFile(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return !suffix.isEmpty() && usefulFunctions::s_pInstance &&
           usefulFunctions::s_pInstance->GetSupportedImageFormats().contains(suffix);
}

bool sameCardFile(const QString &one, const QString &other)
{
    const QFileInfo a(one);
    const QFileInfo b(other);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

void removeCardFile(const QString &path);

// QFile::copy never writes over a file: the old one goes first, and a target that could not be
// removed makes the copy fail.
bool copyCardFile(const QString &source, const QString &target)
{
    removeCardFile(target);
    if (QFileInfo::exists(target) || !QFile::copy(source, target))
        return false;
    usefulFunctions::MakeFileWritable(target);
    return true;
}

void removeCardFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    usefulFunctions::MakeFileWritable(path);
    QFile::remove(path);
}

QString failedList(const QStringList &names)
{
    const QString separator = Str::NewLine() + QStringLiteral("- ");
    return separator + names.join(separator);
}

} // namespace

void formModal::initFiles()
{
    if (!host || host->FileStorageKind() != Enums::FS_Cloud)
        return;
    const fileStorage storage = host->FileStorageSettings();
    cloud = new Yandex(storage.cloudUser, storage.cloudToken, storage.cloudFolder, false, this);
    connect(cloud, &Yandex::Finished, this,
            [this](int status, const QString &verb, const QString &fileName) {
                yandexReady(status, verb, fileName);
            });
    cloudTimer = new cloudDeadline(cloud, this);
    connect(cloudTimer, &cloudDeadline::Expired, this, &formModal::yandexTimeout);
}

void formModal::addFileClicked()
{
    auto *control = qobject_cast<ctrlFile *>(sender());
    if (!control || !host)
        return;
    const QStringList chosen = chooseCardFiles(this, host->LastFolder(), false);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QFileInfo info(chosen.first());
    if (!info.isFile())
        return;
    if (info.size() > MaxFileSize) {
        host->msgBox(Translator::Tr(QStringLiteral("The file is too large and cannot be uploaded.")),
                     Enums::MT_Warning, this);
        return;
    }
    host->SetLastFolder(info.absolutePath());
    addChanged(control->fid);
    control->localPath = info.absoluteFilePath();
    control->SetName(info.fileName(), false);
    handleFieldChanging(control->fid, Enums::FT_File);
}

void formModal::removeFileDuplicates()
{
    QList<int> ids;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        if (qobject_cast<ctrlFile *>(it.value()))
            ids << it.key();
    }
    std::sort(ids.begin(), ids.end());
    QStringList seen;
    for (int id : qAsConst(ids)) {
        const QString name = static_cast<ctrlFile *>(controls.value(id))->currentName;
        if (seen.contains(name))
            addChanged(id);
        else
            seen << name;
    }
}

int formModal::fileRecordId() const
{
    return mode == 2 ? recordId : -1;
}

QString formModal::recordFilesPath(int recId) const
{
    if (!host || !object || host->CurrentProject().isEmpty())
        return QString();
    const QDir project = host->Dir(host->CurrentProject(), false);
    if (project.dirName() != host->CurrentProject() || !project.exists())
        return QString();
    const QString path = project.filePath(Str::dirFiles() + QLatin1Char('/') +
                                          QString::number(object->id) + QLatin1Char('/') +
                                          QString::number(recId));
    if (!QDir().mkpath(path))
        return QString();
    return path;
}

bool formModal::filePass()
{
    if (filePassDone)
        return true;
    filesToAdd.clear();
    targetNames.clear();
    replacedNames.clear();
    filesFailedToUpload.clear();
    uploadFailure.clear();
    for (int id : qAsConst(changedFields)) {
        auto *control = qobject_cast<ctrlFile *>(controls.value(id));
        if (!control || control->localPath.isEmpty() || filesToAdd.contains(control->localPath))
            continue;
        filesToAdd << control->localPath;
        targetNames << QFileInfo(control->localPath).fileName();
        if (!control->loadedName.isEmpty())
            replacedNames << control->loadedName;
    }
    filePassDone = true;
    if (fileSubObject) {
        if (pendingSubObjectPaths.isEmpty()) {
            filesHandled = true;
            return true;
        }
        const QString path = pendingSubObjectPaths.takeFirst();
        filesToAdd << path;
        targetNames << QFileInfo(path).fileName();
        storedValues.insert(fileFieldId, targetNames.last());
        if (parentLinkField != -1 && parentRecId != -1)
            storedValues.insert(parentLinkField, QString::number(parentRecId));
    } else if (filesToAdd.isEmpty()) {
        filesHandled = true;
        return true;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool goOn = checkAddFiles();
    QApplication::restoreOverrideCursor();
    return goOn;
}

void formModal::dropTargets(const QStringList &names)
{
    for (const QString &name : names) {
        int at = targetNames.indexOf(name);
        while (at >= 0) {
            targetNames.removeAt(at);
            if (at < filesToAdd.size())
                filesToAdd.removeAt(at);
            at = targetNames.indexOf(name);
        }
    }
}

void formModal::askReplace(const QStringList &names, const std::function<void(bool)> &then)
{
    auto *box = new QMessageBox(
        QMessageBox::Question, Translator::Tr(QStringLiteral("Confirmation")),
        Translator::Tr(QStringLiteral("Files already exist: %1Replace?"))
            .arg(failedList(names) + Str::NewLine()),
        QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("replaceFilesBox"));
    box->button(QMessageBox::Yes)->setText(Translator::Tr(QStringLiteral("Yes")));
    box->button(QMessageBox::No)->setText(Translator::Tr(QStringLiteral("No")));
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Asked without a loop of its own: the answer that led here returns first.
    connect(box, &QMessageBox::finished, this,
            [then](int result) { then(result == QMessageBox::Yes); });
    box->open();
}

bool formModal::checkAddFiles()
{
    const int kind = host->FileStorageKind();
    if (kind == Enums::FS_Local && host->WorkLocal(false)) {
        const QString folder = recordFilesPath(fileRecordId());
        namesPresent.clear();
        for (const QString &name : qAsConst(targetNames)) {
            if (!folder.isEmpty() && QFileInfo::exists(folder + QLatin1Char('/') + name))
                namesPresent << name;
        }
        if (namesPresent.isEmpty())
            return true;
        checkingFiles = true;
        askReplace(namesPresent, [this, folder](bool replace) {
            checkingFiles = false;
            if (replace) {
                for (const QString &name : qAsConst(namesPresent)) {
                    const QString path = folder + QLatin1Char('/') + name;
                    bool chosen = false;
                    for (const QString &source : qAsConst(filesToAdd))
                        chosen = chosen || sameCardFile(source, path);
                    if (!chosen)
                        removeCardFile(path);
                }
            } else {
                dropTargets(namesPresent);
            }
            saveReally();
        });
        return false;
    }
    if (kind == Enums::FS_Local) {
        checkingFiles = true;
        host->CheckFiles(this, object->id, fileRecordId(), targetNames);
        return false;
    }
    if (kind == Enums::FS_Cloud && cloud) {
        checkingFiles = true;
        foundNames.clear();
        pendingChecks = targetNames.size();
        progress->Show(Translator::Tr(QStringLiteral("Checking files")));
        cloudTimer->Start(CloudCheckMsPerName * qMax(1, int(targetNames.size())),
                          QStringLiteral("PROPFIND"));
        cloud->CheckFilesExistence(object->id, fileRecordId(), targetNames);
        return false;
    }
    // No place the card can store files in: the record is saved without them and the files
    // are reported at its end.
    filesFailedToUpload << targetNames;
    filesToAdd.clear();
    targetNames.clear();
    filesHandled = true;
    return true;
}

void formModal::CheckFilesExistReady(const QStringList &existing)
{
    if (cloudTimer)
        cloudTimer->Stop();
    if (!checkingFiles || !saveUnderWay)
        return;
    checkingFiles = false;
    // Only names the card asked about count; anything else in an answer is no file of its.
    QStringList names;
    for (const QString &name : existing) {
        if (targetNames.contains(name) && !names.contains(name))
            names << name;
    }
    if (names.isEmpty()) {
        saveReally();
        return;
    }
    checkingFiles = true;
    askReplace(names, [this, names](bool replace) {
        checkingFiles = false;
        if (!replace)
            dropTargets(names);
        saveReally();
    });
}

void formModal::yandexReady(int status, const QString &verb, const QString &fileName)
{
    if (verb == QLatin1String("PUT")) {
        if (currentUpload.isEmpty())
            return;
        cloudTimer->Stop();
        const bool sent = status >= 200 && status < 300;
        (sent ? cloudUploaded : cloudFailed) << currentUpload;
        currentUpload.clear();
        if (Yandex::LoginRefused(status)) {
            // No other file gets in either.
            uploadFailure = Yandex::LoginRefusedMessage();
            cloudFailed << cloudQueue;
            cloudQueue.clear();
        }
        uploadToYandexNextFile();
    } else if (verb == QLatin1String("PROPFIND")) {
        if (!checkingFiles || pendingChecks <= 0)
            return;
        if (Yandex::LoginRefused(status)) {
            // Nothing could be stored there: the record is not saved, the card stays open.
            checkingFiles = false;
            pendingChecks = 0;
            cloudTimer->Stop();
            cloud->Abort();
            host->Error(Yandex::LoginRefusedMessage(), this);
            stopFileSave();
            return;
        }
        --pendingChecks;
        const QString name = fileName.section(QLatin1Char('/'), -1);
        if (status >= 200 && status < 300 && !foundNames.contains(name))
            foundNames << name;
        if (pendingChecks == 0)
            CheckFilesExistReady(foundNames);
    } else if (verb == QLatin1String("DELETE")) {
        if (currentDeletion.isEmpty())
            return;
        cloudTimer->Stop();
        currentDeletion.clear();
        yandexDeleteNextFile();
    }
}

void formModal::yandexTimeout()
{
    if (!currentUpload.isEmpty() || !currentDeletion.isEmpty()) {
        // A disk that stalls gets nothing more; the files still queued are reported with the
        // one under way, and no old file is deleted.
        if (!currentUpload.isEmpty())
            cloudFailed << currentUpload << cloudQueue;
        currentUpload.clear();
        currentDeletion.clear();
        cloudQueue.clear();
        replacedNames.clear();
        uploadFailure = Translator::Tr(QStringLiteral("Request timeout"));
        yandexEnd();
        return;
    }
    if (!checkingFiles)
        return;
    checkingFiles = false;
    pendingChecks = 0;
    if (cloud)
        cloud->Abort();
    progress->Hide();
    host->Error(Translator::Tr(QStringLiteral("Request timeout")), this);
    stopFileSave();
}

void formModal::stopFileSave()
{
    progress->Hide();
    if (fileSubObject) {
        // Nobody sees this card: it goes.
        reject();
        return;
    }
    saving = false;
    saveUnderWay = false;
    filePassDone = false;
    ui->ctrl_Save->setEnabled(true);
}

void formModal::fileOperationResult(const QByteArray &data)
{
    const QJsonObject json = QJsonDocument::fromJson(data).object();
    if (json.contains(QLatin1String("error"))) {
        const QJsonValue error = json.value(QLatin1String("error"));
        host->Error(error.isString() ? error.toString() : QString::number(error.toInt()), this);
        if (checkingFiles) {
            checkingFiles = false;
            stopFileSave();
        }
        return;
    }
    const auto text = [&json](const char *key) {
        const QJsonValue value = json.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString::number(value.toInt());
    };
    if (text("objId").toInt() != object->id || text("code").toInt() != 2)
        return;
    CheckFilesExistReady(
        json.value(QLatin1String("exist")).toString().split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

void formModal::moveNewRecordFolder()
{
    const QString target = recordFilesPath(recordId);
    if (target.isEmpty())
        return;
    QDir objectDir(target);
    objectDir.cdUp();
    const QString source = objectDir.filePath(QStringLiteral("-1"));
    if (!QFileInfo(source).isDir() || sameCardFile(source, target))
        return;
    // The new record's folder is there already (made just now, or left by a record that had
    // the id before): the files of "-1" join it.
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        const QString moved = target + QLatin1Char('/') + file.fileName();
        removeCardFile(moved);
        QFile::rename(file.absoluteFilePath(), moved);
    }
    QDir(source).removeRecursively();
}

void formModal::saveFiles()
{
    progress->Show(Translator::Tr(QStringLiteral("Uploading files")));
    addFilesToStorage();
}

void formModal::addFilesToStorage()
{
    const QString folder = recordFilesPath(recordId);
    const int kind = host->FileStorageKind();
    const bool local = host->WorkLocal(false);
    const bool inFolder = kind == Enums::FS_Local && local;
    uploadList.clear();
    for (int i = 0; i < filesToAdd.size(); ++i) {
        const QString path = filesToAdd.at(i);
        const QString name = i < targetNames.size() ? targetNames.at(i) : QFileInfo(path).fileName();
        if (!QFileInfo(path).isFile()) {
            filesFailedToUpload << name;
            continue;
        }
        if (kind == Enums::FS_Local && !local) {
            uploadList << path;
            continue;
        }
        if (folder.isEmpty()) {
            filesFailedToUpload << name;
            continue;
        }
        const QString target = folder + QLatin1Char('/') + name;
        const QString thumb = folder + QLatin1Char('/') + Str::prefixThumb() + name;
        const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
        const bool same = sameCardFile(path, target);
        if (inFolder) {
            if (fileSubObject) {
                host->ShowProgress(false, false, false);
                host->SetProgressTitle(
                    Translator::Tr(QStringLiteral("Uploading file %1")).arg(name));
            }
            if (same)
                continue;
            if (!copyCardFile(path, target)) {
                filesFailedToUpload << name;
                continue;
            }
            if (cardImageFile(name)) {
                removeCardFile(thumb);
                if (!usefulFunctions::s_pInstance->MakeThumbnail(target, thumb, format, 75)) {
                    removeCardFile(thumb);
                    removeCardFile(target);
                    filesFailedToUpload << name;
                    continue;
                }
                usefulFunctions::MakeFileWritable(thumb);
            }
        } else if (kind == Enums::FS_Cloud) {
            bool thumbMade = false;
            if (cardImageFile(name)) {
                removeCardFile(thumb);
                if (!usefulFunctions::s_pInstance->MakeThumbnail(path, thumb, format, 30)) {
                    filesFailedToUpload << name;
                    continue;
                }
                usefulFunctions::MakeFileWritable(thumb);
                thumbMade = true;
            }
            if (!same)
                copyCardFile(path, target);
            uploadList << path;
            if (thumbMade)
                uploadList << thumb;
        }
    }
    if (inFolder) {
        if (fileSubObject)
            host->HideProgress();
        filesHandled = true;
        saveEnd();
        return;
    }
    if (kind == Enums::FS_Local) {
        if (uploadList.isEmpty()) {
            filesHandled = true;
            saveEnd();
            return;
        }
        host->UploadFiles(this, object->id, recordId, uploadList);
        return;
    }
    if (kind == Enums::FS_Cloud && !uploadList.isEmpty()) {
        log(QStringLiteral("fm:afts"));
        host->ShowProgress(false, false, false);
        host->SetProgressTitle(Translator::Tr(QStringLiteral("Uploading files")));
        uploadToYandex(uploadList);
        return;
    }
    // Nothing is left to send: the save ends here, with the failures reported.
    UploadFileReady({}, {});
}

void formModal::uploadToYandex(const QStringList &paths)
{
    if (!cloud || host->FileStorageSettings().cloudToken.isEmpty()) {
        // No way to the cloud disk: the files are reported, the record stays saved.
        host->HideProgress();
        UploadFileReady({}, paths);
        return;
    }
    cloudQueue = paths;
    cloudUploaded.clear();
    cloudFailed.clear();
    uploadToYandexNextFile();
}

void formModal::uploadToYandexNextFile()
{
    if (!cloudQueue.isEmpty()) {
        currentUpload = cloudQueue.takeFirst();
        const bool start = !QFileInfo(currentUpload).fileName().startsWith(Str::prefixThumb());
        cloudTimer->Start(CloudSendMs, QStringLiteral("PUT"),
                          QStringLiteral("%1/%2/%3")
                              .arg(object->id)
                              .arg(recordId)
                              .arg(QFileInfo(currentUpload).fileName()));
        cloud->PutFile(object->id, recordId, currentUpload, start);
        return;
    }
    if (!replacedNames.isEmpty())
        yandexDeleteNextFile();
    else
        yandexEnd();
}

void formModal::yandexDeleteNextFile()
{
    while (!replacedNames.isEmpty()) {
        const QString name = replacedNames.takeFirst();
        // The upload has replaced a file of the same name already; a file whose replacement
        // did not arrive stays.
        if (targetNames.contains(name) || !usefulFunctions::IsBareFileName(name) ||
            replacementFailed(name))
            continue;
        currentDeletion = name;
        cloudTimer->Start(CloudSendMs, QStringLiteral("DELETE"));
        cloud->DelFile(object->id, recordId, name);
        return;
    }
    yandexEnd();
}

bool formModal::replacementFailed(const QString &loadedName) const
{
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        const auto *control = qobject_cast<ctrlFile *>(it.value());
        if (control && control->loadedName == loadedName && !control->localPath.isEmpty() &&
            changedFields.contains(it.key()) &&
            (cloudFailed.contains(control->localPath) ||
             filesFailedToUpload.contains(QFileInfo(control->localPath).fileName())))
            return true;
    }
    return false;
}

bool formModal::storeFailedFilesBack(const QStringList &failedNames)
{
    if (failedNames.isEmpty() || recordId < 0)
        return false;
    QList<cardRequest::item> items;
    if (fileSubObject) {
        if (fileFieldId != -1 && failedNames.contains(storedValues.value(fileFieldId)))
            items << cardRequest::item(fileFieldId, QString());
    } else {
        for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
            const auto *control = qobject_cast<ctrlFile *>(it.value());
            if (control && !control->localPath.isEmpty() && changedFields.contains(it.key()) &&
                failedNames.contains(QFileInfo(control->localPath).fileName()))
                items << cardRequest::item(it.key(), control->loadedName);
        }
    }
    if (items.isEmpty())
        return false;
    filesHandled = true;
    log(QStringLiteral("fm: files that did not arrive are stored back"));
    emit RequestData(Enums::RC_Edit,
                     cardRequest::Save(object->id, tableName, cardRequest::SaveItems(items), {},
                                       getRecKeyValue(), recordId)
                         .toUtf8(),
                     true);
    return true;
}

void formModal::yandexEnd()
{
    if (cloudTimer)
        cloudTimer->Stop();
    if (cloud)
        cloud->Abort();
    host->HideProgress();
    progress->Hide();
    UploadFileReady(cloudUploaded, cloudFailed);
}

void formModal::UploadFileReady(const QStringList &uploaded, const QStringList &failed)
{
    Q_UNUSED(uploaded)
    if (!saveUnderWay || filesHandled)
        return;
    QStringList failedNames;
    for (const QString &path : failed) {
        const QString name = QFileInfo(path).fileName();
        failedNames << name;
        if (!filesFailedToUpload.contains(name))
            filesFailedToUpload << name;
    }
    if (!fileSubObject)
        filesHandled = true;
    // The record was saved naming files that are not where the files are kept (the server or
    // the cloud disk): it names what it had before.
    if (storeFailedFilesBack(failedNames))
        return;
    saveEnd();
}

void formModal::OpenMultiFileDialog()
{
    if (!object || fileFieldId == -1) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    QStringList chosen;
    for (const QString &path : chooseCardFiles(this, host->LastFolder(), true)) {
        if (QFileInfo(path).isFile())
            chosen << QFileInfo(path).absoluteFilePath();
    }
    if (chosen.isEmpty()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    host->SetLastFolder(QFileInfo(chosen.first()).absolutePath());
    addChanged(fileFieldId);
    pendingSubObjectPaths = chosen;
    saveUnderWay = true;
    saveReally();
}

bool formModal::nextSubObjectRecord()
{
    if (!fileSubObject || pendingSubObjectPaths.isEmpty())
        return false;
    // Each chosen file makes a record of its own.
    recordId = -1;
    saving = false;
    filePassDone = false;
    filesHandled = false;
    saveUnderWay = true;
    saveReally();
    return true;
}
