#pragma once

#include "model/projectinfo.h"
#include "projects/dbown.h"
#include "projects/dbremote.h"
#include "projects/projectfolders.h"

#include <QAtomicInt>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class ContextMenu;
class DBImporter;
class QAction;
class QFutureWatcherBase;
class QToolButton;
class windowHost;

namespace Ui {
class sdiBases;
}

// The projects page: the local projects under the projects root and the server connections,
// with their properties; creates, edits, deletes, optimises and opens them.
class sdiBases : public QWidget
{
    Q_OBJECT
public:
    sdiBases(windowHost *window, const QString &projectsRoot, QWidget *parent = nullptr);
    ~sdiBases() override;

    QString GetCurrentBase() const;
    void LoadBases(const QString &selectName = QString(), bool clearFilter = false);
    QStringList getExistNames() const;
    bool HasProjects() const;
    bool checkSettingsWritten(const QString &name) const;
    void enableControlButtons(bool enable);
    void SaveSplitters();
    void AdjustButtons();
    void translateUi();

public slots:
    void importTirn(const QString &path);
    void selectedBaseChanged();
    void btnCreateClicked();
    void createProject();
    void createConnection();
    void dbContextMenu(const QPoint &pos);
    void editBase();
    void optimizeBase();
    void openExplorer();
    void deleteBase();
    void saveDatabase(bool edit, const QString &oldName, const dbOwn &base);
    void saveConnection(bool edit, const QString &oldName, const dbRemote &conn);
    void openBase();
    void filterNameEdited();

    // Project archives.
    void exportTirnClicked();
    static bool checkExportTirn(const QString &structure);
    void exportTirn(const projectInfo &info, bool archiveFiles);
    void importClicked();
    void importTirnReally(const QString &destDbName, const projectInfo &info,
                          const QString &archivePath);
    void importTirnCancel();

    // Asks for the key of a project whose enciphered database has none stored, and opens the
    // project once the key opens its database.
    void AskProjectKey(const QString &name);
    // An archive is being imported up to its dialog, or the attached files of the imported
    // project are being unpacked: a further import waits, or is refused, until it has ended.
    bool Importing() const { return m_importSteps > 0 || m_unpacking != nullptr; }
    // A project is being exported: its wait lets events through, so imports and exports wait,
    // or are refused, until it has ended.
    bool Exporting() const { return m_exporting; }

signals:
    void ImportRequested(const QString &path);

private:
    void readSplitters();
    void createButtons();
    void setupControls();
    void openOwnDialog(bool edit);
    void openRemoteDialog(bool edit);
    QString splitterKey() const;
    // The export task, off the GUI thread: touches only the project's files and the archives.
    static QString doExportTirn(const QString &projectDir, const projectInfo &info,
                                bool archiveFiles);
    void importError(const QString &text, const QString &logLine = QString());
    // Tells the user that an import runs and true while it does.
    bool refuseWhileImporting();
    // Tells the user that an export runs and true while it does.
    bool refuseWhileExporting();
    // An enciphered project arrives without its key: asks for it until it opens the database
    // or the user gives up.
    void askProjectKey(const QString &name, bool wrongKey, bool imported);
    void openImported(const QString &name);
    // Unpacks the archive into the folder on a worker under the progress overlay with a Cancel
    // button; `then` gets whether it worked, whether the user cancelled, and the error.
    void unpackOnWorker(const QString &archive, const QString &folder,
                        std::function<void(bool ok, bool cancelled, const QString &error)> then);
    // The import's steps after unpacking, up to the import dialog.
    void importUnpacked(const QString &path, const QByteArray &magic);
    // The import's steps after the attached files, up to opening the project.
    void finishImport(const QString &destDbName, bool resourcesMerged);

    Ui::sdiBases *ui;
    windowHost *m_window;
    projectFolders m_folders;
    ContextMenu *m_menu = nullptr;
    QAction *m_actionExport = nullptr;
    QAction *m_actionDelete = nullptr;
    DBImporter *m_importer = nullptr;
    QString m_exportName;
    bool m_exporting = false;
    // The import's steps on this thread under way; their progress overlay turns the loop.
    int m_importSteps = 0;
    QFutureWatcherBase *m_unpacking = nullptr;
    std::shared_ptr<QAtomicInt> m_unpackCancel;
};
