#pragma once

#include "projects/dbown.h"
#include "projects/dbremote.h"
#include "projects/projectfolders.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

class ContextMenu;
class QAction;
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

signals:
    void ImportRequested(const QString &path);

private:
    void readSplitters();
    void createButtons();
    void setupControls();
    void openOwnDialog(bool edit);
    void openRemoteDialog(bool edit);
    QString splitterKey() const;

    Ui::sdiBases *ui;
    windowHost *m_window;
    projectFolders m_folders;
    ContextMenu *m_menu = nullptr;
    QAction *m_actionExport = nullptr;
    QAction *m_actionDelete = nullptr;
};
