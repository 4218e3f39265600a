#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class ContextMenu;
class QAction;
class QListWidgetItem;
class omForm;
class omObject;
class sdiObjects;
class windowHost;

namespace Ui {
class modalTemplatesManager;
}

// The designer's dialog for the document templates of one object or form: it lists the
// templates folder (and, for a form, one level of sub-folders) and creates, opens, renames and
// deletes templates and sub-folders there. Nothing it does leaves the templates folder.
class modalTemplatesManager : public sizeSavingDialog
{
    Q_OBJECT
public:
    // For an object (form null) or a form (object null).
    modalTemplatesManager(sdiObjects *page, const omObject *object, omForm *form);
    ~modalTemplatesManager() override;

private slots:
    void createSubDirClicked();
    void createSubDir(QString newName, QString savedData);
    void createTemplateClicked();
    void showInExplorerClicked();
    void renameClicked();
    void renameSubDir(QString subDirName, QString subDirPath);
    void renameSubDirReally(QString newName, QString savedData);
    void renameTemplate(QString templatePath);
    void renameTemplateReally(QString newPath);
    void deleteClicked();
    void listSelectionChanged();
    void showContextMenu(QPoint pos);
    void tryCreateTemplate(Enums::TemplateType type, QString path);
    void editTemplate();

private:
    // Fills the list for the templates folder (empty) or the named sub-folder.
    void showTemplates(const QString &subDir);
    QStringList getExistSubDirs() const;
    void enableControlButtons(bool enable);
    // The templates folder (made when create is set) and the folder shown; empty when
    // missing or unusable.
    QString templatesFolder(bool create) const;
    QString shownFolder() const;
    // The entry of the shown folder named by the path, when the path lies directly in it.
    bool inShownFolder(const QString &path) const;
    QListWidgetItem *selectedItem() const;

    Ui::modalTemplatesManager *ui;
    sdiObjects *page;
    ContextMenu *menu = nullptr;
    QAction *actRename = nullptr;
    QAction *actDelete = nullptr;
    const omObject *object = nullptr;
    omForm *form = nullptr;
    QString folderName;
    QString subFolder;
};
