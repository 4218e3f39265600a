#include "projects/sdiresources.h"
#include "ui_sdiresources.h"

#include "core/enums.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "structure/resourcefiles.h"
#include "widgets/contextmenu.h"
#include "widgets/modalconst.h"
#include "widgets/modalname.h"
#include "widgets/windowhost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QTableWidgetItem>
#include <QUrl>

namespace {
QString resourcesTr(const char *key)
{
    return Translator::Tr(QLatin1String(key));
}
} // namespace

sdiResources::sdiResources(windowHost *window, QHash<QString, QString> *constants, QWidget *parent)
    : QWidget(parent), ui(new Ui::sdiResources), m_window(window), m_constants(constants)
{
    ui->setupUi(this);
    if (m_window)
        ui->tabWidget->setIconSize(m_window->TabIconSize());
    const QList<QPair<QToolButton *, QString>> buttons{
        {ui->btn_Create, QStringLiteral(":/tool/img/tool/add.png")},
        {ui->btn_Edit, QStringLiteral(":/ctrl/img/ctrl/edit.png")},
        {ui->btn_AddImage, QStringLiteral(":/tool/img/tool/add.png")},
        {ui->btn_Explorer, QStringLiteral(":/ctrl/img/ctrl/folder.png")}};
    for (const auto &button : buttons)
        button.first->setProperty("iconSource", button.second);

    ui->tbl_Const->setColumnCount(3);
    ui->tbl_Const->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        if (useful->ControlHeight() > 0)
            ui->tbl_Const->verticalHeader()->setDefaultSectionSize(useful->ControlHeight());
    }

    m_constMenu = new ContextMenu(this);
    m_actionDeleteConst =
        m_constMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), QString(), this,
                               &sdiResources::deleteConst);
    m_actionDeleteConst->setObjectName(QStringLiteral("actionDeleteConst"));
    m_imageMenu = new ContextMenu(this);
    m_actionRename = m_imageMenu->addAction(QIcon(QStringLiteral(":/img/img/quote.png")), QString(),
                                            this, &sdiResources::renameImage);
    m_actionRename->setObjectName(QStringLiteral("actionRename"));
    m_imageMenu->setDefaultAction(m_actionRename);
    m_actionOpen = m_imageMenu->addAction(QString(), this, &sdiResources::openImage);
    m_actionOpen->setObjectName(QStringLiteral("actionOpen"));
    m_actionDeleteImages =
        m_imageMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), QString(), this,
                               &sdiResources::deleteImages);
    m_actionDeleteImages->setObjectName(QStringLiteral("actionDeleteImages"));

    translateUi();
    adjustButtons();

    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &sdiResources::currentTabChanged);
    connect(ui->tbl_Const, &QWidget::customContextMenuRequested, this,
            &sdiResources::stringContextMenu);
    connect(ui->listImages, &QWidget::customContextMenuRequested, this,
            &sdiResources::imageContextMenu);
    connect(ui->btn_Create, &QToolButton::clicked, this, &sdiResources::createConstClicked);
    connect(ui->btn_Edit, &QToolButton::clicked, this, &sdiResources::editConstClicked);
    connect(ui->tbl_Const, &QTableWidget::doubleClicked, this, &sdiResources::editConstClicked);
    connect(ui->btn_AddImage, &QToolButton::clicked, this, &sdiResources::addImageClicked);
    connect(ui->btn_Explorer, &QToolButton::clicked, this, &sdiResources::btnExplorerClicked);
    connect(ui->listImages, &QListWidget::itemDoubleClicked, this, &sdiResources::renameImage);
}

sdiResources::~sdiResources()
{
    delete ui;
}

void sdiResources::translateUi()
{
    setWindowTitle(resourcesTr("Resources"));
    ui->tabWidget->setTabText(0, resourcesTr("String constants"));
    ui->tabWidget->setTabText(1, resourcesTr("Project images"));
    ui->btn_Create->setText(resourcesTr("Create"));
    ui->btn_Edit->setText(resourcesTr("Edit"));
    ui->btn_AddImage->setText(resourcesTr("Add"));
    ui->btn_Explorer->setText(resourcesTr("Explorer"));
    ui->tbl_Const->setHorizontalHeaderLabels(
        {resourcesTr("Name"), resourcesTr("Value"), QString()});
    m_actionDeleteConst->setText(resourcesTr("Delete"));
    m_actionRename->setText(resourcesTr("Rename"));
    m_actionOpen->setText(resourcesTr("Open"));
    m_actionDeleteImages->setText(resourcesTr("Delete"));
}

void sdiResources::adjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->btn_Create, ui->btn_Edit, ui->btn_AddImage, ui->btn_Explorer},
                              false, false);
}

void sdiResources::Init(bool strings)
{
    // Setting the tab may reload the pictures already; Init reloads both in any case.
    const QSignalBlocker blocker(ui->tabWidget);
    ui->tabWidget->setCurrentIndex(strings ? 0 : 1);
    loadStrings();
    loadImages(QString());
}

void sdiResources::Clear()
{
    ui->tbl_Const->clearContents();
    ui->tbl_Const->setRowCount(0);
    ui->listImages->clear();
    const QSignalBlocker blocker(ui->tabWidget);
    ui->tabWidget->setCurrentIndex(0);
    updateStringButtons();
}

void sdiResources::currentTabChanged()
{
    if (ui->tabWidget->currentWidget() == ui->tabImages)
        loadImages(QString());
}

// String constants.

void sdiResources::loadStrings()
{
    ui->tbl_Const->clearContents();
    QStringList names = m_constants ? m_constants->keys() : QStringList();
    // By character code: upper-case letters before lower-case ones.
    names.sort(Qt::CaseSensitive);
    ui->tbl_Const->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        ui->tbl_Const->setItem(row, 0, new QTableWidgetItem(names.at(row)));
        ui->tbl_Const->setItem(row, 1, new QTableWidgetItem(m_constants->value(names.at(row))));
    }
    if (!names.isEmpty())
        ui->tbl_Const->setCurrentCell(0, 0);
    ui->tbl_Const->resizeColumnsToContents();
    ui->tbl_Const->setColumnWidth(2, 1);
    updateStringButtons();
}

void sdiResources::updateStringButtons()
{
    ui->btn_Edit->setEnabled(!ui->tbl_Const->selectedItems().isEmpty());
}

void sdiResources::stringContextMenu(QPoint pos)
{
    if (!ui->tbl_Const->itemAt(pos))
        return;
    m_constMenu->popup(ui->tbl_Const->viewport()->mapToGlobal(pos));
}

void sdiResources::createConstClicked()
{
    auto *dialog = new modalConst(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &modalConst::SaveConst, this,
            [this](const QString &name, const QString &value, const QString &) {
                addConst(name, value);
            });
    dialog->Open();
}

void sdiResources::addConst(QString name, QString value)
{
    if (!m_constants)
        return;
    m_constants->insert(name, value);
    emit ConstChanged();
    loadStrings();
    const QList<QTableWidgetItem *> found = ui->tbl_Const->findItems(name, Qt::MatchExactly);
    for (QTableWidgetItem *item : found) {
        if (item->column() == 0) {
            ui->tbl_Const->setCurrentItem(item);
            break;
        }
    }
}

void sdiResources::editConstClicked()
{
    const int row = ui->tbl_Const->currentRow();
    QTableWidgetItem *name = ui->tbl_Const->item(row, 0);
    QTableWidgetItem *value = ui->tbl_Const->item(row, 1);
    if (!name || !value)
        return;
    auto *dialog = new modalConst(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Init(name->text(), value->text());
    connect(dialog, &modalConst::SaveConst, this, &sdiResources::editConst);
    dialog->Open();
}

void sdiResources::editConst(QString name, QString value, QString oldName)
{
    QTableWidgetItem *cell = nullptr;
    const QList<QTableWidgetItem *> found = ui->tbl_Const->findItems(oldName, Qt::MatchExactly);
    for (QTableWidgetItem *item : found) {
        if (item->column() == 0) {
            cell = item;
            break;
        }
    }
    if (!cell || !m_constants)
        return;
    m_constants->remove(oldName);
    m_constants->insert(name, value);
    emit ConstChanged();
    // The row stays where it is until the next load sorts the table.
    ui->tbl_Const->setUpdatesEnabled(false);
    const int row = cell->row();
    ui->tbl_Const->item(row, 0)->setText(name);
    if (QTableWidgetItem *valueCell = ui->tbl_Const->item(row, 1))
        valueCell->setText(value);
    ui->tbl_Const->setUpdatesEnabled(true);
}

void sdiResources::deleteConst()
{
    const int row = ui->tbl_Const->currentRow();
    QTableWidgetItem *cell = ui->tbl_Const->item(row, 0);
    if (!cell || !m_constants)
        return;
    const QString name = cell->text();
    const int answer =
        m_window->Question(resourcesTr("Constant deletion"),
                           resourcesTr("Delete <b>%1</b>?").arg(name.toHtmlEscaped()),
                           resourcesTr("Yes"), resourcesTr("No"), false, m_window->HostWidget());
    if (answer != QMessageBox::Yes)
        return;
    m_constants->remove(name);
    ui->tbl_Const->removeRow(row);
    emit ConstChanged();
    updateStringButtons();
}

// Project images.

QString sdiResources::resourceFolder() const
{
    QDir folder = m_window->Dir(m_window->CurrentProject(), true);
    if (m_window->CurrentProject().isEmpty())
        return QString();
    folder.mkdir(QStringLiteral("_resource"));
    return folder.cd(QStringLiteral("_resource")) ? folder.absolutePath() : QString();
}

void sdiResources::loadImages(const QString &current)
{
    ui->listImages->clear();
    const QString folder = resourceFolder();
    if (folder.isEmpty())
        return;
    const QStringList paths = resourceFiles::Images(folder);
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).completeBaseName();
        auto *item = new QListWidgetItem(QIcon(path), name, ui->listImages);
        item->setToolTip(name);
        item->setData(Qt::UserRole, path);
        if (name == current)
            ui->listImages->setCurrentItem(item);
    }
}

void sdiResources::imageContextMenu(QPoint pos)
{
    QListWidgetItem *item = ui->listImages->itemAt(pos);
    if (!item)
        return;
    item->setSelected(true);
    ui->listImages->setCurrentItem(item, QItemSelectionModel::Current);
    m_imageMenu->popup(ui->listImages->viewport()->mapToGlobal(pos));
}

void sdiResources::addImageClicked()
{
    const QString chosen = QFileDialog::getOpenFileName(
        m_window->HostWidget(), resourcesTr("Choose a file"), m_window->LastFolder(),
        QStringLiteral("Images(*.png *.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return;
    const QFileInfo source(chosen);
    m_window->SetLastFolder(source.absolutePath());
    const QString folder = resourceFolder();
    if (folder.isEmpty())
        return;
    if (source.size() > resourceFiles::MaxImageSize) {
        m_window->Error(
            resourcesTr("Valid image size is %1 Kb").arg(resourceFiles::MaxImageSize / 1024),
            m_window->HostWidget());
        return;
    }
    const QString target = QDir(folder).absoluteFilePath(source.fileName());
    if (QFile::exists(target) &&
        m_window->Question(resourcesTr("Confirmation"), resourcesTr("Replace existing file?"),
                           resourcesTr("Replace"), resourcesTr("Cancel"), true,
                           m_window->HostWidget()) != QMessageBox::Yes)
        return;
    // The old picture goes only once its replacement is complete.
    if (resourceFiles::CopyReplacing(chosen, target))
        loadImages(source.completeBaseName());
    else
        m_window->Error(resourcesTr("Error copying file"), m_window->HostWidget());
    emit ResourceChanged({source.completeBaseName()});
}

void sdiResources::btnExplorerClicked()
{
    const QString folder = resourceFolder();
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void sdiResources::renameImage()
{
    QListWidgetItem *item = ui->listImages->currentItem();
    if (!item)
        return;
    auto *dialog = new modalName(m_window, QStringList());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Init(item->text(), item->data(Qt::UserRole).toString());
    connect(dialog, &modalName::NewName, this, &sdiResources::renameImageReally);
    dialog->Open();
}

void sdiResources::renameImageReally(QString newName, QString oldPath)
{
    QListWidgetItem *item = ui->listImages->currentItem();
    if (!item || item->data(Qt::UserRole).toString() != oldPath)
        return;
    const QString oldName = QFileInfo(oldPath).completeBaseName();
    // The name becomes a file name: it never reaches outside the folder.
    const QString newPath = resourceFiles::RenamedPath(oldPath, newName);
    if (!newPath.isEmpty() && QFile::rename(oldPath, newPath)) {
        item->setText(newName);
        item->setToolTip(newName);
        item->setData(Qt::UserRole, newPath);
        item->setIcon(QIcon(newPath));
        ui->listImages->doItemsLayout();
    } else {
        m_window->Error(resourcesTr("Cannot rename file"), m_window->HostWidget());
    }
    emit ResourceChanged({oldName, newName});
}

void sdiResources::deleteImages()
{
    const QList<QListWidgetItem *> selected = ui->listImages->selectedItems();
    if (selected.isEmpty())
        return;
    QStringList names;
    QStringList paths;
    for (const QListWidgetItem *item : selected) {
        names << item->text();
        paths << item->data(Qt::UserRole).toString();
    }
    const int answer = m_window->Question(
        resourcesTr("Image deletion"),
        // File names are shown as text, never as markup.
        resourcesTr("Delete <b>%1</b>?").arg(names.join(QStringLiteral(", ")).toHtmlEscaped()),
        resourcesTr("Yes"), resourcesTr("No"), false, m_window->HostWidget());
    if (answer != QMessageBox::Yes)
        return;
    for (const QString &path : qAsConst(paths)) {
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        QFile::remove(path);
    }
    loadImages(QString());
    emit ResourceChanged(names);
}

void sdiResources::openImage()
{
    if (QListWidgetItem *item = ui->listImages->currentItem())
        QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
}
