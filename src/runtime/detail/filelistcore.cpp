// The shared part of the file lists of the detail panels and the sub-lists.
#include "runtime/detail/filelistcore.h"

#include "core/res.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "network/localcopies.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {
const QString LoadingIcon = QStringLiteral(":/img/img/load.png");
const QString UnknownFileIcon = QStringLiteral(":/img/img/unknown_file.png");

void removeListFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    usefulFunctions::MakeFileWritable(path);
    QFile::remove(path);
}
} // namespace

// No desktop of this system offers a program chooser as a command: none until one is given.
QStringList fileListCore::OpenWithCommand;

fileListCore::fileListCore(windowHost *host, QWidget *owner, int watchDelayMs)
    : QObject(owner), WatchDelayMs(watchDelayMs), host(host), owner(owner),
      watcher(new QFileSystemWatcher(this))
{
    connect(watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        // An editor that saves by replacing the file ends the watch on it.
        if (QFileInfo::exists(path) && !watcher->files().contains(path))
            watcher->addPath(path);
        emit Changed(path);
    });
    Menu = new ContextMenu(owner);
    OpenAction = Menu->addAction(Translator::Tr(QStringLiteral("Open")));
    OpenWithAction = Menu->addAction(Translator::Tr(QStringLiteral("Open with...")));
    DeleteAction = Menu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                                   Translator::Tr(QStringLiteral("Delete")));
    LocationAction = Menu->addAction(Translator::Tr(QStringLiteral("Location")));
    Menu->setDefaultAction(OpenAction);
    OpenWithAction->setVisible(!OpenWithCommand.isEmpty());
}

QString fileListCore::RecordFolder(int objId, int recId, bool create) const
{
    if (!host || host->CurrentProject().isEmpty())
        return QString();
    const QDir project = host->Dir(host->CurrentProject(), false);
    if (project.dirName() != host->CurrentProject() || !project.exists())
        return QString();
    const QString path =
        project.filePath(Str::dirFiles() + QLatin1Char('/') + QString::number(objId) +
                         QLatin1Char('/') + QString::number(recId));
    if (QFileInfo(path).isDir())
        return path;
    if (!create || !QDir().mkpath(path))
        return QString();
    return path;
}

bool fileListCore::IsImage(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return !suffix.isEmpty() && suffix != QLatin1String("gif") && usefulFunctions::s_pInstance &&
           usefulFunctions::s_pInstance->GetSupportedImageFormats().contains(suffix);
}

QString fileListCore::Entry(int objId, int recId, const QString &name)
{
    return QStringLiteral("%2%1%3%1%4").arg(Str::Sep1()).arg(objId).arg(recId).arg(name);
}

QListWidget *fileListCore::MakeList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    if (usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->SetListWidgetFileProperties(list);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

QIcon fileListCore::ThumbIcon(const QString &folder, const QString &name)
{
    const QPixmap thumb(folder + QLatin1Char('/') + Str::prefixThumb() + name);
    return thumb.isNull() ? QIcon(Res::NoFile()) : QIcon(thumb);
}

void fileListCore::Relayout(QListWidget *list)
{
    list->resize(list->width() - 1, list->height());
    list->resize(list->width() + 1, list->height());
}

QListWidgetItem *fileListCore::MakeItem(const QString &folder, int objId, int recId,
                                        const QString &name, bool local, bool localStyle,
                                        QStringList *fetch) const
{
    auto *item = new QListWidgetItem;
    if (!usefulFunctions::IsBareFileName(name) || folder.isEmpty())
        return item;
    const QString path = folder + QLatin1Char('/') + name;
    const QString thumb = folder + QLatin1Char('/') + Str::prefixThumb() + name;
    if (QFileInfo::exists(thumb) && QFileInfo(thumb).size() == 0)
        removeListFile(thumb);
    QIcon icon;
    if (IsImage(name)) {
        if (local) {
            if (!QFileInfo::exists(thumb) && QFileInfo::exists(path) &&
                usefulFunctions::s_pInstance) {
                usefulFunctions::s_pInstance->MakeThumbnail(
                    path, thumb, QFileInfo(name).suffix().toLower().toLatin1(), 75);
            }
            icon = ThumbIcon(folder, name);
        } else if (!QFileInfo::exists(thumb)) {
            icon = QIcon(LoadingIcon);
            if (fetch)
                *fetch << Entry(objId, recId, name);
        } else {
            icon = ThumbIcon(folder, name);
        }
    } else if (local && localStyle) {
        icon = !QFileInfo::exists(path) ? QIcon(Res::NoFile())
               : usefulFunctions::s_pInstance
                   ? usefulFunctions::s_pInstance->GetSystemIcon(name)
                   : QIcon();
    } else {
        if (usefulFunctions::s_pInstance)
            icon = usefulFunctions::s_pInstance->GetSystemIcon(name);
        if (icon.isNull())
            icon = QIcon(UnknownFileIcon);
    }
    item->setIcon(icon);
    item->setText(name);
    item->setToolTip(name);
    return item;
}

bool fileListCore::FilesKeptLocally(bool kindOnly) const
{
    return host && host->FileStorageKind() == 1 && host->WorkLocal(kindOnly);
}

void fileListCore::requestOne()
{
    emit Download({Entry(RequestedObjId, RequestedRecId, RequestedName)}, false);
}

void fileListCore::Open(const QString &name, int objId, int recId)
{
    if (!usefulFunctions::IsBareFileName(name))
        return;
    RequestedName = name;
    RequestedObjId = objId;
    RequestedRecId = recId;
    OpenMode = true;
    const QString folder = RecordFolder(objId, recId, false);
    const QString path = folder + QLatin1Char('/') + name;
    if (folder.isEmpty() || !QFileInfo::exists(path)) {
        requestOne();
        return;
    }
    if (FilesKeptLocally(true)) {
        openPath(path, true);
        return;
    }
    // An edit here that has not gone back is kept and opened as it is, and the user may send it
    // first (unless an upload under way may be taking it back already); otherwise the copy may
    // be stale and a fresh one is fetched, replacing it only once it has arrived whole.
    if (localCopies::Edited(path)) {
        if (host && !host->UploadsUnderWay() &&
            host->Question(Translator::Tr(QStringLiteral("Confirmation")),
                           Translator::Tr(QStringLiteral("The changed file %1 was not sent to the "
                                                         "server. Send it now?"))
                               .arg(name.toHtmlEscaped()),
                           Str::Yes(), Str::No(), true, owner) == QMessageBox::Yes)
            emit Changed(path);
        openPath(path, false);
        return;
    }
    watcher->removePath(path);
    requestOne();
}

void fileListCore::openPath(const QString &path, bool keptLocally)
{
    if (OpenMode) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    } else if (!OpenWithCommand.isEmpty()) {
        QStringList arguments = OpenWithCommand.mid(1);
        arguments.replaceInStrings(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        // Started on its own: the window goes on while the user chooses.
        QProcess::startDetached(OpenWithCommand.first(), arguments);
    }
    if (keptLocally)
        return;
    QTimer::singleShot(WatchDelayMs, this, [this, path] { watch(path); });
}

void fileListCore::OpenReady(bool keptLocally)
{
    const QString folder = RecordFolder(RequestedObjId, RequestedRecId, false);
    if (folder.isEmpty() || !usefulFunctions::IsBareFileName(RequestedName))
        return;
    const QString path = folder + QLatin1Char('/') + RequestedName;
    if (!QFileInfo::exists(path))
        return;
    openPath(path, keptLocally);
}

void fileListCore::OpenWith(const QString &name, int objId, int recId, bool keptLocally)
{
    const QString folder = RecordFolder(objId, recId, false);
    if (folder.isEmpty() || !usefulFunctions::IsBareFileName(name))
        return;
    RequestedName = name;
    RequestedObjId = objId;
    RequestedRecId = recId;
    OpenMode = false;
    const QString path = folder + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path)) {
        requestOne();
        return;
    }
    openPath(path, keptLocally);
}

void fileListCore::OpenLocation(int objId, int recId) const
{
    const QString folder = RecordFolder(objId, recId, false);
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

bool fileListCore::AskDelete(QWidget *parent, const QString &name) const
{
    if (!host)
        return false;
    return host->Question(Translator::Tr(QStringLiteral("File deletion")),
                          Translator::Tr(QStringLiteral("Delete <b>%1</b>?")).arg(name.toHtmlEscaped()),
                          Translator::Tr(QStringLiteral("Yes")), Translator::Tr(QStringLiteral("No")),
                          false, parent) == QMessageBox::Yes;
}

void fileListCore::RemoveFile(const QString &folder, const QString &name, bool trash) const
{
    if (folder.isEmpty() || !usefulFunctions::IsBareFileName(name))
        return;
    const QString path = folder + QLatin1Char('/') + name;
    watcher->removePath(path);
    if (trash && usefulFunctions::s_pInstance)
        usefulFunctions::s_pInstance->MoveFileToRecycleBin(path);
    else
        removeListFile(path);
    removeListFile(folder + QLatin1Char('/') + Str::prefixThumb() + name);
}

void fileListCore::watch(const QString &path)
{
    if (QFileInfo::exists(path) && !watcher->files().contains(path))
        watcher->addPath(path);
}
