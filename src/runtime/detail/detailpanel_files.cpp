// The detail panels' attached files: one icon list per tab, one item per File field of the
// tab, opened, opened with another program, located and deleted from its menu.
#include "runtime/detail/detailpanel.h"

#include "core/str.h"
#include "runtime/detail/filelistcore.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

namespace {
constexpr int PanelWatchDelayMs = 2000;
constexpr int FormPanelWatchDelayMs = 1000;
} // namespace

void detailPanel::initFiles()
{
    if (fileCore)
        return;
    fileCore = new fileListCore(host, this, formPanel ? FormPanelWatchDelayMs : PanelWatchDelayMs);
    connect(fileCore->OpenAction, &QAction::triggered, this, &detailPanel::openFileClicked);
    connect(fileCore->OpenWithAction, &QAction::triggered, this, &detailPanel::openFileWith);
    connect(fileCore->DeleteAction, &QAction::triggered, this, &detailPanel::deleteFile);
    connect(fileCore->LocationAction, &QAction::triggered, this, &detailPanel::openFileLocation);
    connect(fileCore, &fileListCore::Download, this, &detailPanel::DownloadFiles);
    connect(fileCore, &fileListCore::Changed, this, [this](const QString &path) {
        // The copy belongs to the record whose folder holds it.
        bool ok = false;
        const int owner = QFileInfo(path).dir().dirName().toInt(&ok);
        emit FileChanged(path, ok ? owner : recId);
    });
}

void detailPanel::createListWidgetFiles(int tabIndex)
{
    if (fileLists.contains(tabIndex) || tabIndex < 0 || tabIndex >= filesLayouts.size())
        return;
    initFiles();
    QVBoxLayout *layout = filesLayouts.at(tabIndex);
    QListWidget *list =
        fileListCore::MakeList(layout->parentWidget(), QStringLiteral("ctrlFile_%1").arg(tabIndex));
    connect(list, &QWidget::customContextMenuRequested, this, &detailPanel::fileContextMenu);
    connect(list, &QListWidget::itemDoubleClicked, this, &detailPanel::fileDoubleClicked);
    layout->addWidget(list, 1);
    layout->parentWidget()->show();
    fileLists.insert(tabIndex, list);
}

void detailPanel::enableFilesSplitter(int tabIndex, bool on)
{
    if (tabIndex < 0 || tabIndex >= splitters.size())
        return;
    QSplitter *splitter = splitters.at(tabIndex);
    splitter->setHandleWidth(on ? 9 : 0);
    if (on)
        filesLayouts.at(tabIndex)->setContentsMargins(4, 1, 2, 2);
    else
        filesLayouts.at(tabIndex)->setContentsMargins(0, 1, 0, 2);
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(on);
}

void detailPanel::clearFileCtrls()
{
    for (QListWidget *list : qAsConst(fileLists))
        list->clear();
}

void detailPanel::setFileValues()
{
    if (fileValues.isEmpty() || !fileCore)
        return;
    const QString folder = fileCore->RecordFolder(objId, recId, true);
    const bool local = fileCore->FilesKeptLocally(true);
    QStringList fetch;
    for (auto tab = tabFileFields.cbegin(); tab != tabFileFields.cend(); ++tab) {
        QListWidget *list = fileLists.value(tab.key());
        if (!list)
            continue;
        list->clear();
        for (int fid : tab.value()) {
            list->addItem(fileCore->MakeItem(folder, objId, recId, fileValues.value(fid), local,
                                             formPanel, &fetch));
        }
    }
    if (local)
        return;
    if (!fetch.isEmpty())
        emit DownloadFiles(fetch, true);
    else
        DisplayFiles();
}

void detailPanel::DisplayFiles()
{
    if (!fileCore)
        return;
    const QString folder = fileCore->RecordFolder(objId, recId, false);
    if (folder.isEmpty())
        return;
    for (auto it = fileValues.cbegin(); it != fileValues.cend(); ++it) {
        if (it.value().isEmpty() || !fileListCore::IsImage(it.value()))
            continue;
        const QIcon icon = fileListCore::ThumbIcon(folder, it.value());
        for (QListWidget *list : qAsConst(fileLists)) {
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->text() == it.value())
                    list->item(row)->setIcon(icon);
            }
        }
    }
    for (QListWidget *list : qAsConst(fileLists))
        fileListCore::Relayout(list);
}

void detailPanel::OpenFileReady()
{
    if (fileCore)
        fileCore->OpenReady(fileCore->FilesKeptLocally(true));
}

QListWidgetItem *detailPanel::selectedFileItem() const
{
    if (!currentFileList)
        return nullptr;
    const QList<QListWidgetItem *> selected = currentFileList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void detailPanel::fileContextMenu(QPoint pos)
{
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list || !fileCore)
        return;
    currentFileList = list;
    QListWidgetItem *item = list->itemAt(pos);
    if (!item || item->text().isEmpty())
        return;
    list->setCurrentItem(item);
    if (host && host->WorkLocal(true)) {
        const QString folder = fileCore->RecordFolder(objId, recId, false);
        if (folder.isEmpty() || !QFileInfo::exists(folder + QLatin1Char('/') + item->text()))
            return;
    }
    fileCore->Menu->popup(list->viewport()->mapToGlobal(pos));
}

void detailPanel::fileDoubleClicked(QListWidgetItem *item)
{
    if (!item || !fileCore)
        return;
    currentFileList = item->listWidget();
    QString name = item->text();
    if (!formPanel)
        name.remove(Str::prefixThumb());
    if (!name.isEmpty())
        fileCore->Open(name, objId, recId);
}

void detailPanel::openFileClicked()
{
    fileDoubleClicked(selectedFileItem());
}

void detailPanel::openFileWith()
{
    QListWidgetItem *item = selectedFileItem();
    if (item && !item->text().isEmpty())
        fileCore->OpenWith(item->text(), objId, recId, fileCore->FilesKeptLocally(true));
}

void detailPanel::openFileLocation()
{
    if (fileCore && (currentFileList || selectedFileItem()))
        fileCore->OpenLocation(objId, recId);
}

void detailPanel::deleteFile()
{
    QListWidgetItem *item = selectedFileItem();
    if (!item || item->text().isEmpty() || !host)
        return;
    const QString name = item->text();
    // Nothing is removed here that the record would go on naming.
    if (host->RefusedForEndedConnection() || !fileCore->AskDelete(this, name))
        return;
    const int tab = fileLists.key(currentFileList, -1);
    const int fid = tabFileFields.value(tab).value(currentFileList->row(item), -1);
    const QString folder = fileCore->RecordFolder(objId, recId, false);
    if (fid == -1 || folder.isEmpty())
        return;
    fileCore->RemoveFile(folder, name, false);
    // The item stays, emptied, so that every row still stands for its field.
    item->setText(QString());
    item->setToolTip(QString());
    item->setIcon(QIcon());
    fileValues.insert(fid, QString());
    if (host->FileStorageKind() == 1)
        emit DelFile(fid, name);
    else if (host->FileStorageKind() == 2)
        emit YandexDelete(objId, recId, fid, name);
}
