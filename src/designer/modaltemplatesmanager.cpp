#include "designer/modaltemplatesmanager.h"
#include "ui_modaltemplatesmanager.h"

#include "core/res.h"
#include "core/templaterules.h"
#include "core/translator.h"
#include "designer/modaltemplate.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "runtime/templatefile.h"
#include "storage/odftemplate.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/modalname.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QUrl>

namespace {
QListWidgetItem *firstSelected(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

modalTemplatesManager::modalTemplatesManager(sdiObjects *page, const omObject *object, omForm *form)
    : sizeSavingDialog(page && page->m_window ? page->m_window->HostWidget() : nullptr),
      ui(new Ui::modalTemplatesManager), page(page), object(object), form(form)
{
    ui->setupUi(this);
    windowHost *host = page ? page->m_window : nullptr;
    setMW(host);
    readSize(host ? host->GetSavedFormSize(objectName()) : QSize(), Enums::DRM_Large);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(Translator::Tr(QStringLiteral("Templates manager")));
    ui->tabTemplates->setTabText(0, Translator::Tr(QStringLiteral("Templates manager")));
    ui->tabTemplates->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/print.png")));
    ui->btn_Create->setText(Translator::Tr(QStringLiteral("Create")));
    ui->btn_Edit->setText(Translator::Tr(QStringLiteral("Edit")));
    ui->btn_CreateDir->setText(Translator::Tr(QStringLiteral("Directory")));
    ui->btn_Explorer->setText(Translator::Tr(QStringLiteral("Explorer")));
    ui->ctrl_Close->setText(Translator::Tr(QStringLiteral("Close")));
    ui->btn_Create->setProperty("iconSource", QStringLiteral(":/tool/img/tool/add.png"));
    ui->btn_Edit->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    ui->btn_CreateDir->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/new_folder.png"));
    ui->btn_Explorer->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/folder.png"));
    for (QToolButton *button : {ui->btn_Create, ui->btn_Edit, ui->btn_CreateDir, ui->btn_Explorer})
        button->setIcon(QIcon(button->property("iconSource").toString()));
    ui->ctrl_Close->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->listTemplates->setItemDelegate(new ListDelegate(this));
    if (host)
        ui->tabTemplates->setIconSize(host->TabIconSize());
    const int side = int(QFontMetrics(host ? host->GetFont() : this->font()).height() * 0.8);
    ui->listTemplates->setIconSize(QSize(side, side));

    menu = new ContextMenu(this);
    actRename = new QAction(QIcon(QStringLiteral(":/img/img/quote.png")),
                            Translator::Tr(QStringLiteral("Rename")), menu);
    actDelete = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                            Translator::Tr(QStringLiteral("Delete")), menu);
    connect(actRename, &QAction::triggered, this, &modalTemplatesManager::renameClicked);
    connect(actDelete, &QAction::triggered, this, &modalTemplatesManager::deleteClicked);
    menu->addAction(actRename);
    menu->addAction(actDelete);

    ui->btn_Edit->setEnabled(false);
    ui->btn_CreateDir->setEnabled(false);
    connect(ui->ctrl_Close, &QToolButton::clicked, this, &QDialog::reject);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        useful->AdjustButtons({ui->ctrl_Close}, false, false);
        useful->AdjustButtons({ui->btn_Create, ui->btn_Edit, ui->btn_CreateDir, ui->btn_Explorer},
                              false, false);
    }

    if (form) {
        this->object = host ? host->FindObj(form->objectId) : nullptr;
        // A form whose object is gone lists nothing and does nothing.
        if (!this->object)
            return;
        folderName = form->PrefixedName();
    } else if (object) {
        folderName = object->PrefixedName();
    } else {
        return;
    }

    connect(ui->listTemplates, &QListWidget::itemSelectionChanged, this,
            &modalTemplatesManager::listSelectionChanged);
    connect(ui->listTemplates, &QListWidget::customContextMenuRequested, this,
            &modalTemplatesManager::showContextMenu);
    connect(ui->listTemplates, &QListWidget::itemDoubleClicked, this,
            &modalTemplatesManager::editTemplate);
    connect(ui->btn_Create, &QToolButton::clicked, this,
            &modalTemplatesManager::createTemplateClicked);
    connect(ui->btn_Edit, &QToolButton::clicked, this, &modalTemplatesManager::editTemplate);
    connect(ui->btn_CreateDir, &QToolButton::clicked, this,
            &modalTemplatesManager::createSubDirClicked);
    connect(ui->btn_Explorer, &QToolButton::clicked, this,
            &modalTemplatesManager::showInExplorerClicked);
    showTemplates(QString());
}

modalTemplatesManager::~modalTemplatesManager()
{
    delete ui;
}

QString modalTemplatesManager::templatesFolder(bool create) const
{
    return templateFile::ElementFolder(mainWindow, folderName, create);
}

QString modalTemplatesManager::shownFolder() const
{
    const QString folder = templatesFolder(false);
    if (folder.isEmpty() || subFolder.isEmpty())
        return folder;
    return templateFile::SubFolder(folder, subFolder);
}

bool modalTemplatesManager::inShownFolder(const QString &path) const
{
    const QString folder = shownFolder();
    const QFileInfo info(path);
    return !folder.isEmpty() && !templateFile::PathIn(folder, info.fileName()).isEmpty() &&
           QFileInfo(info.absolutePath()).canonicalFilePath() ==
               QFileInfo(folder).canonicalFilePath();
}

QListWidgetItem *modalTemplatesManager::selectedItem() const
{
    return firstSelected(ui->listTemplates);
}

void modalTemplatesManager::showTemplates(const QString &subDir)
{
    subFolder = subDir;
    ui->listTemplates->clear();
    ui->btn_CreateDir->setEnabled(form && object && subDir.isEmpty());
    const auto finish = [this] {
        if (usefulFunctions *useful = usefulFunctions::s_pInstance)
            useful->SetListOneItemStyleSheet(ui->listTemplates);
        listSelectionChanged();
    };
    const QString folder = templatesFolder(false);
    if (folder.isEmpty())
        return finish();
    QString shown = folder;
    if (!subDir.isEmpty()) {
        ui->listTemplates->addItem(new QListWidgetItem(
            QIcon(QStringLiteral(":/tool/img/tool/up.png")), QStringLiteral("..")));
        shown = templateFile::SubFolder(folder, subDir);
        if (shown.isEmpty())
            return finish();
    }
    const QDir dir(shown);
    if (subDir.isEmpty()) {
        const QFileInfoList folders =
            dir.entryInfoList(QStringList(), QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &info : folders) {
            auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/ctrl/img/ctrl/folder.png")),
                                             info.fileName());
            item->setData(Qt::UserRole, info.absoluteFilePath());
            ui->listTemplates->addItem(item);
        }
    }
    const officeSuites office = mainWindow->Office();
    const QFileInfoList files =
        dir.entryInfoList(templateRules::UsablePatterns(office), QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        auto *item = new QListWidgetItem(
            QIcon(Res::TemplateIconByExtension(info.suffix(), office.libreOffice)),
            info.completeBaseName());
        item->setData(Qt::UserRole, info.absoluteFilePath());
        ui->listTemplates->addItem(item);
    }
    finish();
}

QStringList modalTemplatesManager::getExistSubDirs() const
{
    const QString folder = templatesFolder(false);
    if (folder.isEmpty())
        return QStringList();
    return QDir(folder).entryList(QStringList(), QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void modalTemplatesManager::enableControlButtons(bool enable)
{
    ui->btn_Edit->setEnabled(enable);
}

void modalTemplatesManager::listSelectionChanged()
{
    QListWidgetItem *item = selectedItem();
    if (!item || !item->data(Qt::UserRole).isValid()) {
        enableControlButtons(false);
        return;
    }
    enableControlButtons(!QFileInfo(item->data(Qt::UserRole).toString()).isDir());
}

void modalTemplatesManager::showContextMenu(QPoint pos)
{
    QListWidgetItem *item = ui->listTemplates->itemAt(pos);
    const bool actions = item && item->data(Qt::UserRole).isValid();
    actRename->setVisible(actions);
    actDelete->setVisible(actions);
    menu->popup(ui->listTemplates->viewport()->mapToGlobal(pos));
}

void modalTemplatesManager::editTemplate()
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    if (!item->data(Qt::UserRole).isValid()) {
        showTemplates(QString());
        return;
    }
    const QFileInfo info(item->data(Qt::UserRole).toString());
    if (info.isDir()) {
        showTemplates(info.fileName());
        return;
    }
    if (inShownFolder(info.absoluteFilePath()))
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void modalTemplatesManager::createTemplateClicked()
{
    if (folderName.isEmpty())
        return;
    auto *dialog = new modalTemplate(mainWindow, folderName, subFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow)
        mainWindow->RegisterDialog(dialog);
    connect(dialog, &modalTemplate::CreateTemplate, this,
            &modalTemplatesManager::tryCreateTemplate);
    dialog->Open();
}

void modalTemplatesManager::tryCreateTemplate(Enums::TemplateType type, QString path)
{
    const QString target = QDir::fromNativeSeparators(path);
    if (!odfTemplate::CanWrite(type)) {
        mainWindow->Error(
            Translator::Tr(QStringLiteral("A template of this kind cannot be created here.")),
            this);
    } else if (!inShownFolder(target) || !odfTemplate::Write(target, type)) {
        mainWindow->Error(Translator::Tr(QStringLiteral("Cannot create file")), this);
    }
    showTemplates(subFolder);
    for (int row = 0; row < ui->listTemplates->count(); ++row) {
        QListWidgetItem *item = ui->listTemplates->item(row);
        if (item->data(Qt::UserRole).toString() == QFileInfo(target).absoluteFilePath())
            item->setSelected(true);
    }
}

void modalTemplatesManager::createSubDirClicked()
{
    auto *dialog = new modalName(mainWindow, getExistSubDirs());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetNameRule(&templateRules::IsSafeName);
    if (mainWindow)
        mainWindow->RegisterDialog(dialog);
    connect(dialog, &modalName::NewName, this, &modalTemplatesManager::createSubDir);
    dialog->Open();
}

void modalTemplatesManager::createSubDir(QString newName, QString)
{
    if (!form || !object)
        return;
    const QString folder = templatesFolder(true);
    const QString path = templateFile::PathIn(folder, newName);
    if (!path.isEmpty())
        QDir().mkdir(path);
    showTemplates(QString());
    const QList<QListWidgetItem *> found =
        ui->listTemplates->findItems(newName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        found.first()->setSelected(true);
}

void modalTemplatesManager::showInExplorerClicked()
{
    QString folder = templatesFolder(true);
    if (folder.isEmpty())
        return;
    if (!subFolder.isEmpty()) {
        const QString sub = templateFile::SubFolder(folder, subFolder);
        if (!sub.isEmpty())
            folder = sub;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void modalTemplatesManager::renameClicked()
{
    QListWidgetItem *item = selectedItem();
    if (!item || !item->data(Qt::UserRole).isValid())
        return;
    const QFileInfo info(item->data(Qt::UserRole).toString());
    const QString native = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isDir())
        renameSubDir(info.fileName(), native);
    else
        renameTemplate(native);
}

void modalTemplatesManager::renameSubDir(QString subDirName, QString subDirPath)
{
    auto *dialog = new modalName(mainWindow, getExistSubDirs());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetNameRule(&templateRules::IsSafeName);
    dialog->Init(subDirName, subDirPath);
    connect(dialog, &modalName::NewName, this, &modalTemplatesManager::renameSubDirReally);
    if (mainWindow)
        mainWindow->RegisterDialog(dialog);
    dialog->Open();
}

void modalTemplatesManager::renameSubDirReally(QString newName, QString savedData)
{
    const QString folder = templatesFolder(false);
    const QFileInfo old(QDir::fromNativeSeparators(savedData));
    const QString oldPath = templateFile::SubFolder(folder, old.fileName());
    const QString newPath = templateFile::PathIn(folder, newName);
    // Only a sub-folder of this templates folder is renamed, and only within it.
    const bool renamed = !oldPath.isEmpty() && !newPath.isEmpty() && !QFileInfo(old).isSymLink() &&
                         QFileInfo(old.absolutePath()).canonicalFilePath() ==
                             QFileInfo(folder).canonicalFilePath() &&
                         QDir(folder).rename(old.fileName(), newName);
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    if (renamed) {
        item->setText(newName);
        item->setData(Qt::UserRole, QFileInfo(newPath).absoluteFilePath());
    } else {
        mainWindow->Error(Translator::Tr(QStringLiteral("Cannot rename directory")), this);
    }
}

void modalTemplatesManager::renameTemplate(QString templatePath)
{
    auto *dialog = new modalTemplate(mainWindow, folderName, subFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Init(templatePath);
    connect(dialog, &modalTemplate::RenameTemplate, this,
            &modalTemplatesManager::renameTemplateReally);
    dialog->Open();
}

void modalTemplatesManager::renameTemplateReally(QString newPath)
{
    QListWidgetItem *item = selectedItem();
    if (!item || !item->data(Qt::UserRole).isValid())
        return;
    const QString oldPath = item->data(Qt::UserRole).toString();
    const QString target = QFileInfo(QDir::fromNativeSeparators(newPath)).absoluteFilePath();
    if (inShownFolder(oldPath) && inShownFolder(target) && QFile::rename(oldPath, target)) {
        item->setText(QFileInfo(target).completeBaseName());
        item->setData(Qt::UserRole, target);
    } else {
        mainWindow->Error(Translator::Tr(QStringLiteral("Cannot rename file")), this);
    }
}

void modalTemplatesManager::deleteClicked()
{
    QListWidgetItem *item = selectedItem();
    if (!item || !item->data(Qt::UserRole).isValid() || !mainWindow)
        return;
    const QFileInfo info(item->data(Qt::UserRole).toString());
    const QString shown = item->text().toHtmlEscaped();
    if (info.isDir()) {
        const QString folder = templatesFolder(false);
        if (folder.isEmpty())
            return;
        if (mainWindow->Question(
                Translator::Tr(QStringLiteral("Directory deletion")),
                Translator::Tr(QStringLiteral("Delete directory <b>%1</b>?")).arg(shown),
                Translator::Tr(QStringLiteral("Delete")), Translator::Tr(QStringLiteral("Cancel")),
                true, nullptr) != QMessageBox::Yes)
            return;
        const QString path = templateFile::SubFolder(folder, item->text());
        QDir dir(path);
        bool removed = false;
        // A link is never followed into what it points at.
        if (!path.isEmpty() && !QFileInfo(path).isSymLink()) {
            usefulFunctions *useful = usefulFunctions::s_pInstance;
            removed = useful ? useful->RemoveFolder(dir) : dir.removeRecursively();
        }
        if (removed)
            delete item;
        else
            mainWindow->Error(Translator::Tr(QStringLiteral("Cannot delete directory")), this);
        return;
    }
    if (mainWindow->Question(
            Translator::Tr(QStringLiteral("Template deletion")),
            Translator::Tr(QStringLiteral("Delete template <b>%1</b>?")).arg(shown),
            Translator::Tr(QStringLiteral("Delete")), Translator::Tr(QStringLiteral("Cancel")),
            true, nullptr) != QMessageBox::Yes)
        return;
    if (inShownFolder(info.absoluteFilePath()) && QFile::remove(info.absoluteFilePath()))
        delete item;
    else
        mainWindow->Error(Translator::Tr(QStringLiteral("Cannot delete file")), this);
}
