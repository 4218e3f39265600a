#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class ContextMenu;
class QAction;
class windowHost;

namespace Ui {
class sdiResources;
}

// The project resources page: the string constants, edited in place in the designer's table,
// and the pictures of the project's "_resource" folder, one tab each.
class sdiResources : public QWidget
{
    Q_OBJECT
public:
    sdiResources(windowHost *window, QHash<QString, QString> *constants, QWidget *parent = nullptr);
    ~sdiResources() override;

    // Shows the string-constants tab (true) or the pictures tab (false) and reloads both.
    void Init(bool strings);
    // Empties both tabs when the project closes.
    void Clear();

signals:
    // A constant was added, changed or deleted: the structure is to be saved.
    void ConstChanged();
    // The base names of the pictures added, renamed (old and new) or deleted.
    void ResourceChanged(const QStringList &names);

private slots:
    void currentTabChanged();
    void stringContextMenu(QPoint pos);
    void imageContextMenu(QPoint pos);
    void createConstClicked();
    void editConstClicked();
    void deleteConst();
    void addConst(QString name, QString value);
    void editConst(QString name, QString value, QString oldName);
    void addImageClicked();
    void btnExplorerClicked();
    void renameImage();
    void renameImageReally(QString newName, QString oldPath);
    void deleteImages();
    void openImage();

private:
    void translateUi();
    void loadStrings();
    void loadImages(const QString &current);
    void updateStringButtons();
    void adjustButtons();
    // The project's "_resource" folder, made when missing; empty without one.
    QString resourceFolder() const;

    Ui::sdiResources *ui;
    windowHost *m_window;
    QHash<QString, QString> *m_constants;
    ContextMenu *m_constMenu;
    ContextMenu *m_imageMenu;
    QAction *m_actionDeleteConst;
    QAction *m_actionRename;
    QAction *m_actionOpen;
    QAction *m_actionDeleteImages;
};
