// The sub-lists' attached files: the list of the selected record's files, or of every
// record's for an object of single files, opened, located and deleted from its menu.
#include "runtime/link/avsublist.h"

#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "runtime/detail/filelistcore.h"
#include "widgets/contextmenu.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>

namespace {
constexpr int SublistWatchDelayMs = 2000;
// The File field an item of the file list stands for.
constexpr int FieldRole = Qt::UserRole + 1;
} // namespace

void avSublist::initFiles()
{
    if (fileCore || !files)
        return;
    fileCore = new fileListCore(mainWindow, this, SublistWatchDelayMs);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListWidgetFileProperties(files);
    files->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(files, &QWidget::customContextMenuRequested, this, &avSublist::fileContextMenu);
    connect(files, &QListWidget::itemDoubleClicked, this, &avSublist::fileDoubleClicked);
    if (singleFile)
        connect(files, &QListWidget::itemSelectionChanged, this,
                &avSublist::singleFileSelectionChanged);
    connect(fileCore->OpenAction, &QAction::triggered, this, &avSublist::openFileClicked);
    connect(fileCore->OpenWithAction, &QAction::triggered, this, &avSublist::openFileWith);
    connect(fileCore->DeleteAction, &QAction::triggered, this, &avSublist::deleteFile);
    connect(fileCore->LocationAction, &QAction::triggered, this, &avSublist::openFileLocation);
    connect(fileCore, &fileListCore::Download, this, &avSublist::DownloadFiles);
    connect(fileCore, &fileListCore::Changed, this, &avSublist::FileChanged);
    // Equal links delete no file; an object of single files deletes its record instead.
    const bool equal = relation != Enums::Rel_Subordinated;
    fileCore->DeleteAction->setVisible(!equal || singleFile);
    fileCore->LocationAction->setVisible(!equal);
}

void avSublist::setFileValues(int recordId, bool allRecords)
{
    files->clear();
    if (!fileCore)
        return;
    const bool local = fileCore->FilesKeptLocally(false);
    QList<int> records = fileValues.uniqueKeys();
    std::sort(records.begin(), records.end());
    QStringList fetch;
    for (int record : qAsConst(records)) {
        if (!allRecords && record != recordId)
            continue;
        // The folder is made as the panels make theirs, so that every file is listed.
        const QString folder = fileCore->RecordFolder(listObjId, record, true);
        QList<QPair<int, QString>> values = fileValues.values(record);
        std::sort(values.begin(), values.end(),
                  [this](const QPair<int, QString> &a, const QPair<int, QString> &b) {
                      return fileFieldIds.indexOf(a.first) < fileFieldIds.indexOf(b.first);
                  });
        for (const QPair<int, QString> &value : qAsConst(values)) {
            QListWidgetItem *item =
                fileCore->MakeItem(folder, listObjId, record, value.second, local, false, &fetch);
            item->setData(Qt::UserRole, record);
            item->setData(FieldRole, value.first);
            files->addItem(item);
        }
    }
    // Sorted items keep their field in the item, not in their row.
    if (relation == Enums::Rel_Subordinated && listObject && listObject->sortField != -1)
        files->sortItems(listObject->sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (local)
        return;
    if (!fetch.isEmpty())
        emit DownloadFiles(fetch, true);
    else
        DisplayFiles();
}

void avSublist::DisplayFiles()
{
    ++filesDisplayed;
    if (!files)
        return;
    for (int row = 0; row < files->count(); ++row) {
        QListWidgetItem *item = files->item(row);
        if (item->text().isEmpty() || !fileListCore::IsImage(item->text()))
            continue;
        const QString folder =
            fileCore->RecordFolder(listObjId, item->data(Qt::UserRole).toInt(), false);
        if (!folder.isEmpty())
            item->setIcon(fileListCore::ThumbIcon(folder, item->text()));
    }
    fileListCore::Relayout(files);
}

void avSublist::OpenFileReady()
{
    ++filesOpened;
    if (fileCore)
        fileCore->OpenReady(fileCore->FilesKeptLocally(false));
}

void avSublist::fileContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = files->itemAt(pos);
    if (!item || item->text().isEmpty() || !fileCore)
        return;
    files->setCurrentItem(item);
    if (mainWindow && mainWindow->WorkLocal(false)) {
        const QString folder =
            fileCore->RecordFolder(listObjId, item->data(Qt::UserRole).toInt(), false);
        if (folder.isEmpty() || !QFileInfo::exists(folder + QLatin1Char('/') + item->text()))
            return;
    }
    fileCore->Menu->popup(files->viewport()->mapToGlobal(pos));
}

void avSublist::fileDoubleClicked(QListWidgetItem *item)
{
    if (item && fileCore && !item->text().isEmpty())
        fileCore->Open(item->text(), listObjId, item->data(Qt::UserRole).toInt());
}

void avSublist::openFileClicked()
{
    const QList<QListWidgetItem *> selected = files->selectedItems();
    if (!selected.isEmpty())
        fileDoubleClicked(selected.first());
}

void avSublist::openFileWith()
{
    const QList<QListWidgetItem *> selected = files->selectedItems();
    if (selected.isEmpty() || selected.first()->text().isEmpty())
        return;
    fileCore->OpenWith(selected.first()->text(), listObjId,
                       selected.first()->data(Qt::UserRole).toInt(),
                       fileCore->FilesKeptLocally(false));
}

void avSublist::openFileLocation()
{
    const QList<QListWidgetItem *> selected = files->selectedItems();
    if (!selected.isEmpty())
        fileCore->OpenLocation(listObjId, selected.first()->data(Qt::UserRole).toInt());
}

void avSublist::deleteFile()
{
    const QList<QListWidgetItem *> selected = files->selectedItems();
    if (selected.isEmpty() || selected.first()->text().isEmpty() || !mainWindow)
        return;
    QListWidgetItem *item = selected.first();
    const int record = item->data(Qt::UserRole).toInt();
    if (singleFile) {
        emit DeleteRecord(listObjId, record);
        return;
    }
    if (relation != Enums::Rel_Subordinated)
        return;
    const QString name = item->text();
    // Nothing is removed here that the record would go on naming.
    if (mainWindow->RefusedForEndedConnection() || !fileCore->AskDelete(this, name))
        return;
    const int fid = item->data(FieldRole).isValid() ? item->data(FieldRole).toInt() : -1;
    const QString folder = fileCore->RecordFolder(listObjId, record, false);
    if (fid == -1 || folder.isEmpty())
        return;
    fileCore->RemoveFile(folder, name, true);
    // The item stays, emptied, so that every row still stands for its field.
    item->setText(QString());
    item->setToolTip(QString());
    item->setIcon(QIcon());
    QList<QPair<int, QString>> values = fileValues.values(record);
    fileValues.remove(record);
    for (const QPair<int, QString> &value : qAsConst(values))
        fileValues.insert(record, qMakePair(value.first, value.first == fid ? QString() : value.second));
    if (mainWindow->FileStorageKind() == 1)
        emit DelFile(listObjId, record, fid, name);
    else if (mainWindow->FileStorageKind() == 2)
        emit YandexDelete(listObjId, record, fid, name);
}

void avSublist::singleFileSelectionChanged()
{
    const QList<QListWidgetItem *> selected = files->selectedItems();
    recId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}
