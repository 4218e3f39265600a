#include "projects/sdibases.h"
#include "ui_sdibases.h"

#include "core/logger.h"
#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "projects/modalownbase.h"
#include "projects/modalremotebase.h"
#include "storage/dboptimizer.h"
#include "structure/dbimporter.h"
#include "widgets/contextmenu.h"
#include "widgets/listdelegate.h"
#include "widgets/modalnewprojectconn.h"
#include "widgets/windowhost.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace {
const QString SplitterGroup = QStringLiteral("Splitters");

struct kindLook
{
    const char *icon;
    int weight;
    bool italic;
};

kindLook lookOf(int kind)
{
    if (kind == Enums::PT_Multi)
        return {":/ctrl/img/ctrl/server.png", QFont::Bold, false};
    if (kind == Enums::PT_Remote)
        return {":/ctrl/img/ctrl/connect.png", QFont::Normal, true};
    return {":/ctrl/img/ctrl/local.png", QFont::Normal, false};
}
} // namespace

sdiBases::sdiBases(windowHost *window, const QString &projectsRoot, QWidget *parent)
    : QWidget(parent), ui(new Ui::sdiBases), m_window(window), m_folders(projectsRoot)
{
    ui->setupUi(this);
    readSplitters();
    createButtons();
    setupControls();
    translateUi();
    enableControlButtons(false);
    connect(ui->listBases, &QListWidget::itemSelectionChanged, this,
            &sdiBases::selectedBaseChanged);
    LoadBases(QString(), false);
    connect(ui->editFilterName, &QLineEdit::textEdited, this, &sdiBases::filterNameEdited);
    connect(ui->listBases, &QWidget::customContextMenuRequested, this, &sdiBases::dbContextMenu);
    connect(ui->listBases, &QListWidget::itemDoubleClicked, this, &sdiBases::openBase);
    connect(ui->ctrl_Create, &QToolButton::clicked, this, &sdiBases::btnCreateClicked);
    connect(ui->ctrl_Edit, &QToolButton::clicked, this, &sdiBases::editBase);
    connect(ui->ctrl_Optimize, &QToolButton::clicked, this, &sdiBases::optimizeBase);
    connect(ui->ctrl_Explorer, &QToolButton::clicked, this, &sdiBases::openExplorer);
    connect(ui->ctrl_Export, &QToolButton::clicked, this, &sdiBases::exportTirnClicked);
    connect(ui->ctrl_Import, &QToolButton::clicked, this, &sdiBases::importClicked);
    connect(m_actionExport, &QAction::triggered, this, &sdiBases::exportTirnClicked);
    m_importer = new DBImporter(projectsRoot, this);
}

sdiBases::~sdiBases()
{
    // The worker writes into the projects root: it stops before the page goes.
    if (m_unpacking) {
        m_unpackCancel->storeRelaxed(1);
        m_unpacking->waitForFinished();
    }
    delete ui;
}

void sdiBases::createButtons()
{
    const QList<QPair<QToolButton *, QString>> buttons{
        {ui->ctrl_Create, QStringLiteral(":/tool/img/tool/add.png")},
        {ui->ctrl_Edit, QStringLiteral(":/ctrl/img/ctrl/edit.png")},
        {ui->ctrl_Export, QStringLiteral(":/ctrl/img/ctrl/export.png")},
        {ui->ctrl_Import, QStringLiteral(":/ctrl/img/ctrl/import.png")},
        {ui->ctrl_Optimize, QStringLiteral(":/ctrl/img/ctrl/compress.png")},
        {ui->ctrl_Explorer, QStringLiteral(":/ctrl/img/ctrl/folder.png")}};
    for (const auto &button : buttons) {
        button.first->setIcon(QIcon(button.second));
        button.first->setProperty("iconSource", button.second);
    }
}

void sdiBases::setupControls()
{
    ui->listBases->setItemDelegate(new ListDelegate(ui->listBases));
    const int side = int(QFontMetrics(font()).height() * 0.9);
    ui->listBases->setIconSize(QSize(side, side));
    ui->tabs_Projects->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/projects.png")));
    ui->tabs_ProjectProp->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    ui->editPageSize->setFixedWidth(m_window->GetDateWidth(false));

    m_menu = new ContextMenu(this);
    QAction *open = m_menu->addAction(QString(), this, &sdiBases::openBase);
    open->setObjectName(QStringLiteral("actionOpen"));
    m_menu->setDefaultAction(open);
    QAction *edit = m_menu->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/edit.png")), QString(),
                                      this, &sdiBases::editBase);
    edit->setObjectName(QStringLiteral("actionEdit"));
    m_actionExport =
        m_menu->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/export.png")), QString());
    m_actionExport->setObjectName(QStringLiteral("actionExport"));
    m_actionDelete = m_menu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                                       QString(), this, &sdiBases::deleteBase);
    m_actionDelete->setObjectName(QStringLiteral("actionDelete"));
    m_actionDelete->setShortcut(QKeySequence::Delete);
    m_actionDelete->setShortcutVisibleInContextMenu(true);
}

void sdiBases::translateUi()
{
    ui->tabs_Projects->setTabText(0, Translator::Tr(QStringLiteral("Projects")));
    ui->tabs_ProjectProp->setTabText(0, Translator::Tr(QStringLiteral("Project properties")));
    ui->ctrl_Create->setText(Translator::Tr(QStringLiteral("Create")));
    ui->ctrl_Edit->setText(Translator::Tr(QStringLiteral("Edit")));
    ui->ctrl_Export->setText(Translator::Tr(QStringLiteral("Export")));
    ui->ctrl_Import->setText(Translator::Tr(QStringLiteral("Import")));
    ui->ctrl_Optimize->setText(Translator::Tr(QStringLiteral("Optimize")));
    ui->ctrl_Explorer->setText(Translator::Tr(QStringLiteral("Explorer")));
    ui->labelFilter->setText(Translator::Tr(QStringLiteral("Filter")));
    for (QLabel *label : {ui->labelOwnName, ui->labelRemoteName})
        label->setText(Translator::Tr(QStringLiteral("Name")));
    ui->labelOwnType->setText(Translator::Tr(QStringLiteral("Type")));
    ui->labelOwnArchive->setText(Translator::Tr(QStringLiteral("Autoarchive")));
    ui->labelOwnPage->setText(Translator::Tr(QStringLiteral("On page")));
    ui->labelRecords->setText(Translator::Tr(QStringLiteral("records")));
    ui->labelRemoteLogin->setText(Translator::Tr(QStringLiteral("Login")));
    const QList<QAction *> actions = m_menu->actions();
    // translator keys
    static const char *const texts[] = {"Open", "Edit", "Export", "Delete"};
    for (int i = 0; i < actions.size() && i < 4; ++i)
        actions[i]->setText(Translator::Tr(QLatin1String(texts[i])));
}

void sdiBases::AdjustButtons()
{
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Create, ui->ctrl_Edit, ui->ctrl_Export, ui->ctrl_Import,
                               ui->ctrl_Optimize, ui->ctrl_Explorer},
                              false, true);
}

void sdiBases::enableControlButtons(bool enable)
{
    ui->ctrl_Edit->setEnabled(enable);
    ui->ctrl_Optimize->setEnabled(enable);
    ui->ctrl_Export->setEnabled(enable);
}

QString sdiBases::splitterKey() const
{
    return SplitterGroup + QLatin1Char('/') + objectName() + QLatin1Char('_') +
           ui->splitter->objectName();
}

void sdiBases::readSplitters()
{
    const QSettings ini(m_window->GetGlobalIniPath(), QSettings::IniFormat);
    ui->splitter->restoreState(ini.value(splitterKey()).toByteArray());
    ui->splitter->setOrientation(Qt::Horizontal);
}

void sdiBases::SaveSplitters()
{
    QSettings ini(m_window->GetGlobalIniPath(), QSettings::IniFormat);
    ini.setValue(splitterKey(), ui->splitter->saveState());
}

QString sdiBases::GetCurrentBase() const
{
    const QList<QListWidgetItem *> selected = ui->listBases->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QStringList sdiBases::getExistNames() const
{
    return m_folders.ExistNames();
}

bool sdiBases::HasProjects() const
{
    return !getExistNames().isEmpty();
}

bool sdiBases::checkSettingsWritten(const QString &name) const
{
    return m_folders.CheckSettingsWritten(name);
}

void sdiBases::LoadBases(const QString &selectName, bool clearFilter)
{
    AdjustButtons();
    QListWidget *list = ui->listBases;
    const QSignalBlocker block(list);
    list->clear();
    if (clearFilter)
        ui->editFilterName->clear();
    const bool log = m_window->LogOn();
    const auto entries =
        m_folders.Scan(ui->editFilterName->text().trimmed(), [log](const QString &line) {
            if (log && logger::instance())
                logger::instance()->Write(line);
        });
    for (const projectFolders::entry &e : entries) {
        const kindLook look = lookOf(e.kind);
        auto *item = new QListWidgetItem(QIcon(QLatin1String(look.icon)), e.name, list);
        QFont itemFont = list->font();
        itemFont.setWeight(look.weight);
        itemFont.setItalic(look.italic);
        item->setFont(itemFont);
        item->setData(Qt::UserRole, e.kind);
    }
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->SetListOneItemStyleSheet(list);
    if (list->count() > 0) {
        if (selectName.isEmpty()) {
            list->setCurrentRow(0);
        } else {
            const auto found =
                list->findItems(selectName, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty()) {
                list->setCurrentItem(found.first());
                list->scrollToItem(found.first());
            }
        }
    }
    selectedBaseChanged();
}

void sdiBases::selectedBaseChanged()
{
    const QList<QListWidgetItem *> selected = ui->listBases->selectedItems();
    enableControlButtons(!selected.isEmpty());
    if (selected.isEmpty()) {
        for (QLineEdit *field : {ui->editOwnName, ui->editOwnType, ui->editOwnArchive,
                                 ui->editPageSize, ui->editRemoteName, ui->editRemoteLogin})
            field->clear();
        return;
    }
    const QString name = selected.first()->text();
    const int kind = selected.first()->data(Qt::UserRole).toInt();
    const bool remote = kind == Enums::PT_Remote;
    m_actionExport->setVisible(!remote);
    ui->ctrl_Export->setEnabled(!remote);
    ui->ctrl_Optimize->setVisible(!remote);
    m_actionDelete->setVisible(kind != Enums::PT_Multi);
    if (!remote) {
        const dbOwn base = m_folders.Own(name);
        ui->editOwnName->setText(base.name);
        ui->editOwnName->setCursorPosition(0);
        ui->editOwnType->setText(Str2::DatabaseType(Enums::ProjectType(kind)));
        ui->editPageSize->setText(QString::number(base.pageSize));
        ui->editOwnArchive->setText(Str2::AutoArchive(Enums::AutoArchiveType(base.autoArchive)));
        ui->stackedProp->setCurrentWidget(ui->pageOwn);
    } else {
        const dbRemote conn = m_folders.Remote(name);
        ui->editRemoteName->setText(conn.name);
        ui->editRemoteLogin->setText(conn.login);
        ui->stackedProp->setCurrentWidget(ui->pageRemote);
    }
}

void sdiBases::dbContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = ui->listBases->itemAt(pos);
    if (!item)
        return;
    ui->listBases->setCurrentItem(item);
    m_actionDelete->setVisible(item->data(Qt::UserRole).toInt() != Enums::PT_Multi);
    m_menu->popup(ui->listBases->viewport()->mapToGlobal(pos));
}

void sdiBases::btnCreateClicked()
{
    m_window->HideHint();
    auto *chooser = new modalNewProjectConn(this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &modalNewProjectConn::NewProject, this, &sdiBases::createProject);
    connect(chooser, &modalNewProjectConn::NewConnection, this, &sdiBases::createConnection);
    m_window->RegisterDialog(chooser);
    chooser->open();
}

void sdiBases::createProject()
{
    openOwnDialog(false);
}

void sdiBases::createConnection()
{
    openRemoteDialog(false);
}

void sdiBases::openOwnDialog(bool edit)
{
    auto *dialog = new modalOwnBase(m_window, this, getExistNames(), edit);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (edit)
        dialog->Init(m_folders.Own(GetCurrentBase()));
    connect(dialog, &modalOwnBase::SaveDb, this, &sdiBases::saveDatabase);
    m_window->RegisterDialog(dialog);
    dialog->open();
}

void sdiBases::openRemoteDialog(bool edit)
{
    auto *dialog = new modalRemoteBase(m_window, this, getExistNames(),
                                       m_window->GetGlobalIniPath(), edit);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (edit)
        dialog->Init(m_folders.Remote(GetCurrentBase()));
    connect(dialog, &modalRemoteBase::SaveDbConn, this, &sdiBases::saveConnection);
    m_window->RegisterDialog(dialog);
    dialog->open();
}

void sdiBases::editBase()
{
    const QString name = GetCurrentBase();
    if (name.isEmpty())
        return;
    if (m_window->CheckDBLocked(name)) {
        m_window->Error(Translator::Tr(QStringLiteral("Database is used by another application.")));
        return;
    }
    if (ui->stackedProp->currentWidget() == ui->pageRemote)
        openRemoteDialog(true);
    else
        openOwnDialog(true);
}

void sdiBases::saveDatabase(bool edit, const QString &oldName, const dbOwn &base)
{
    const QString configError =
        Translator::Tr(QStringLiteral("Error writing to configuration file"));
    if (!projectFolders::IsValidName(base.name)) {
        m_window->Error(configError, this);
        return;
    }
    if (!edit) {
        QString error;
        if (!m_folders.CreateProject(base, &error)) {
            m_window->Error(configError, this);
            LoadBases(QString(), false);
            return;
        }
        LoadBases(base.name, false);
        hide();
        m_window->LoadProject(base.name);
        return;
    }
    if (oldName.isEmpty())
        return;
    m_folders.WriteProject(oldName, base);
    if (m_folders.Rename(oldName, base.name)) {
        LoadBases(base.name, false);
    } else {
        m_window->Error(Translator::Tr(
            QStringLiteral("Cannot rename project. Files are used by other application.")));
    }
    if (QListWidgetItem *item = ui->listBases->currentItem())
        item->setData(Qt::UserRole, base.type);
    if (!checkSettingsWritten(base.name))
        m_window->Error(configError, this);
}

void sdiBases::saveConnection(bool edit, const QString &oldName, const dbRemote &conn)
{
    const QString configError =
        Translator::Tr(QStringLiteral("Error writing to configuration file"));
    if (!projectFolders::IsValidName(conn.name)) {
        m_window->Error(configError, this);
        return;
    }
    if (!edit) {
        QString error;
        if (!m_folders.CreateConnection(conn, &error))
            m_window->Error(configError, this);
        LoadBases(conn.name, false);
        return;
    }
    if (oldName.isEmpty())
        return;
    if (!m_folders.WriteConnection(oldName, conn, false))
        m_window->Error(configError, this);
    if (!m_folders.Rename(oldName, conn.name))
        m_window->Error(Translator::Tr(
            QStringLiteral("Cannot rename project. Files are used by other application.")));
    LoadBases(conn.name, false);
}

void sdiBases::deleteBase()
{
    QListWidgetItem *item = ui->listBases->currentItem();
    const QString name = GetCurrentBase();
    // An empty name would stand for the projects root itself.
    if (!item || !projectFolders::IsValidName(name))
        return;
    const int kind = item->data(Qt::UserRole).toInt();
    if (kind == Enums::PT_Multi)
        return;
    const QString text =
        Translator::Tr(kind == Enums::PT_Remote ? QStringLiteral("Delete connection <b>%1</b>?")
                                                : QStringLiteral("Delete project <b>%1</b>?"))
            .arg(name);
    if (m_window->Question(Translator::Tr(QStringLiteral("Confirmation")), text,
                           Translator::Tr(QStringLiteral("Delete")),
                           Translator::Tr(QStringLiteral("Cancel")), true) != QMessageBox::Yes)
        return;
    QDir folder(QDir(m_folders.Root()).filePath(name));
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (useful && (useful->MoveFolderToRecycleBin(folder) || useful->RemoveFolder(folder))) {
        LoadBases(QString(), false);
        return;
    }
    m_window->msgBox(Translator::Tr(QStringLiteral("The project is deleted incompletely. Probably "
                                                   "some files are open. Close them and retry "
                                                   "to delete.")),
                     Enums::MT_Warning);
}

void sdiBases::openBase()
{
    const QString name = GetCurrentBase();
    if (name.isEmpty())
        return;
    hide();
    m_window->LoadProject(name);
}

void sdiBases::optimizeBase()
{
    const QString name = GetCurrentBase();
    if (name.isEmpty() || ui->stackedProp->currentWidget() != ui->pageOwn)
        return;
    if (m_window->CheckDBLocked(name)) {
        m_window->Error(Translator::Tr(QStringLiteral("Database is used by another application.")));
        return;
    }
    DBOptimizer optimizer;
    if (optimizer.OptimizeDatabase(m_window->Dir(name, false).absolutePath()))
        m_window->msgBox(Translator::Tr(QStringLiteral("Optimization completed.")), Enums::MT_Info);
    else
        m_window->Error(Translator::Tr(QStringLiteral("Optimization failed.")));
}

void sdiBases::openExplorer()
{
    const QString name = GetCurrentBase();
    if (name.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(m_folders.Root()).absoluteFilePath(name)));
}

void sdiBases::filterNameEdited()
{
    LoadBases(QString(), false);
}
