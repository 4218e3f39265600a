// Opening and closing a project: its kind, the local database connection, the size memory of
// its settings file, loose attached files and the hand-over to network work.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/conturedlabel.h"
#include "app/settings.h"
#include "core/const.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/res.h"
#include "core/simplecrypt.h"
#include "core/str.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "model/omobject.h"
#include "network/localcopies.h"
#include "projects/sdibases.h"
#include "projects/sdiresources.h"
#include "storage/db.h"
#include "structure/structurechecks.h"
#include "widgets/panelprogress.h"
#include "widgets/popup.h"
#include "widgets/windowdragger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {
const QString ConnectionName = QStringLiteral("db");

// Run on the working connection after it opens, enciphered with the program's string cipher.
// They read the schema (the file is a database the key opens), then take and at once release
// the exclusive lock: while another process holds the database they fail after the busy
// timeout, so that a multi-user project goes to the server. Between statements the connection
// holds no lock, so background work may open connections of its own to the same file.
const char *const AfterOpenStatements[] = {
    "AwLYkenLoLBqE0G5bnArGfLgzD2pnuLxIzlM5T0lf0aG0bYd3cmV",
    "AwK4Yi8cd2y6zuh1mavJwAx/L7I=",
    "AwLnjCsZeGm7yJo=",
};

bool isDecimal(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// For "prefix<id>_<rest>": the id when it is a decimal number and a further "_" follows.
int idBeforeUnderscore(const QString &key, int prefixLength)
{
    const int end = key.indexOf(QLatin1Char('_'), prefixLength);
    if (end < 0)
        return -1;
    const QString id = key.mid(prefixLength, end - prefixLength);
    return isDecimal(id) ? id.toInt() : -1;
}

int idAfterPrefix(const QString &key, int prefixLength)
{
    const QString id = key.mid(prefixLength);
    return isDecimal(id) ? id.toInt() : -1;
}
} // namespace

bool MainWindow::LoadProject(const QString &name)
{
    // Kept up on every way out: a waiting archive goes only once the opening has ended.
    struct openingMark
    {
        int &count;
        explicit openingMark(int &count) : count(count) { ++count; }
        ~openingMark() { --count; }
    } mark(projectsOpening);
    return loadProject(name);
}

bool MainWindow::loadProject(const QString &name)
{
    connectionEnded = false;
    // What is known of the project's local copies is read again from its folder; an upload
    // still under way marks its copy when its answer comes.
    localCopies::Reread();
    ui->toolProjects->setChecked(false);
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("MW:LP"));
    ShowProgress(true, false, false);

    const int kind = getDbType(name);
    if (kind == Enums::PT_Remote) {
        connectToDb(name);
        return false;
    }
    if ((kind == Enums::PT_Single || kind == Enums::PT_Multi) && basesPage) {
        // An enciphered database without its stored key cannot open: the projects page asks
        // for the key and opens the project once it is given.
        const QString folder = Dir(name, false).path();
        if (DB::NeedsKey(folder) && DB::ProjectKey(folder).isEmpty()) {
            HideProgress();
            if (!basesPage->isVisible())
                openBaseManager();
            basesPage->LoadBases(name, true);
            basesPage->AskProjectKey(name);
            return false;
        }
    }
    if (kind == Enums::PT_Single || kind == Enums::PT_Multi) {
        SetProgressTitle(Translator::Tr(QStringLiteral("Loading project %1...")).arg(name));
        bool fallBack = true;
        const int errorsBefore = m_errorsShown;
        localOpen = loadDB(name, &fallBack);
        if (localOpen && fallBack)
            localOpen = objectsPage->LoadStructure(name, &fallBack, kind == Enums::PT_Single);

        if (localOpen) {
            autoBackup_RecalcAll_ForToday(name);
            fixConfigFile(name);
            projectType = kind;
            currentProject = name;
            showProjectName(name);
            displayWorkInfo(Enums::WT_Local);
            writeCurrentProject(name);
            if (kind == Enums::PT_Single) {
                ui->toolErrors->setVisible(
                    QFileInfo::exists(structureChecks::ErrorFile(Dir(name, false).path())));
                objectsPage->Refresh(-1, true, false);
            }
            setupPromo(false, QString());
            createUi();
            // The system object 0 is not one of the user's objects.
            const bool empty =
                std::none_of(objectsPage->objList.cbegin(), objectsPage->objList.cend(),
                             [](const omObject *object) { return object->id != 0; });
            if (kind == Enums::PT_Single && empty)
                openStruct(false);
            else
                openPromo();
        } else if (kind == Enums::PT_Multi && fallBack) {
            // The database did not open on this computer: the server serves the project.
            connectToDb(name);
            return false;
        } else {
            if (kind == Enums::PT_Single)
                CloseDB();
            openPromo();
            // The database or the structure loader has mostly said why already.
            if (m_errorsShown == errorsBefore)
                Error(Translator::Tr(QStringLiteral("Cannot open database")) +
                      QStringLiteral(":\n."));
        }
    } else {
        setupPromo(false, QString());
        openPromo();
    }

    if (localOpen)
        arrangeLooseFiles(name);
    HideProgress();
    if (basesPage && basesPage->isVisible())
        basesPage->hide();
    return localOpen;
}

int MainWindow::getDbType(const QString &name) const
{
    const QDir root(projectsRoot);
    if (name.isEmpty() || !root.exists(name))
        return Enums::PT_None;
    const QString ini = root.filePath(name + QLatin1Char('/') + Const::INIFile());
    if (!QFileInfo::exists(ini))
        return Enums::PT_Single;
    return QSettings(ini, QSettings::IniFormat)
        .value(Str::GroupProperties() + QLatin1Char('/') + Str::Type(), 1)
        .toInt();
}

bool MainWindow::loadDB(const QString &name, bool *fallBack)
{
    setupPromo(false, QString());
    *fallBack = false;
    if (name.isEmpty() || !QDir(projectsRoot).exists(name))
        return false;
    const QDir folder = Dir(name, false);
    dbPath = folder.filePath(DB::DBFile());

    // A project without its own settings gets the defaults, not those of the one before.
    pageSize = 500;
    storage = fileStorage();
    storage.type = Enums::FS_Local;
    const QString ini = folder.filePath(Const::INIFile());
    if (QFileInfo::exists(ini)) {
        const QSettings file(ini, QSettings::IniFormat);
        const QString group = Str::GroupProperties() + QLatin1Char('/');
        pageSize = file.value(group + QStringLiteral("PageSize"), 500).toInt();
        // The storages are those of this project's file, not of the project open at start.
        settings->ReadStorages(ini);
        if (file.contains(group + QStringLiteral("SN")))
            storage = settings->FindStorage(file.value(group + QStringLiteral("SN")).toString());
    }
    storageChanged();

    removeConnection();
    addConnection(dbPath, name);
    *fallBack = true;
    return true;
}

void MainWindow::addConnection(const QString &databasePath, const QString &projectName)
{
    database = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), ConnectionName);
    database.setDatabaseName(databasePath);
    if (!projectName.isEmpty())
        database.setPassword(DB::ProjectKey(Dir(projectName, false).path()));
}

void MainWindow::removeConnection()
{
    if (!QSqlDatabase::contains(ConnectionName))
        return;
    if (database.isOpen())
        database.close();
    QSqlDatabase::database(ConnectionName, false).close();
    // Every handle must be gone before the connection is removed.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
}

QSqlDatabase *MainWindow::GetDB(bool showErrors)
{
    if (!QSqlDatabase::contains(ConnectionName))
        return nullptr;
    if (!database.isValid())
        database = QSqlDatabase::database(ConnectionName, false);
    if (database.isOpen())
        return &database;

    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!database.open()) {
        const QString reason = database.lastError().text();
        database.close();
        database.setConnectOptions(QString());
        if (showErrors)
            Error(Translator::Tr(QStringLiteral("Cannot open database")) + QStringLiteral(": ") +
                  reason);
        return nullptr;
    }
    if (!runAfterOpenStatements()) {
        // Closed at once: a connection left open could keep a lock that the next opening
        // would not check again.
        database.close();
        if (showErrors)
            Error(Translator::Tr(QStringLiteral("Database is used by another application.")) +
                  Str::Space() + Translator::Tr(QStringLiteral("Connection impossible")));
        return nullptr;
    }
    return &database;
}

bool MainWindow::runAfterOpenStatements()
{
    SimpleCrypt cipher(SimpleCrypt::DefaultKey());
    QSqlQuery query(database);
    for (const char *enciphered : AfterOpenStatements) {
        const QString statement = cipher.decryptToString(QString::fromLatin1(enciphered));
        if (statement.isEmpty() || !query.exec(statement))
            return false;
        query.finish();
    }
    return true;
}

bool MainWindow::CheckDBLocked(const QString &name)
{
    removeConnection();
    const QString path = Dir(name, false).filePath(DB::DBFile());
    // Opening a missing database would create it; nobody can hold a file that is not there.
    if (name.isEmpty() || !QFileInfo(path).isFile())
        return false;
    addConnection(path, name);
    const bool locked = GetDB(false) == nullptr;
    removeConnection();
    return locked;
}

bool MainWindow::CloseDB()
{
    dbPath.clear();
    removeConnection();
    localOpen = false;
    projectType = Enums::PT_None;
    connectionEnded = false;
    // Forms and macros go with the objects: lookups must not find a closed project's forms.
    if (objectsPage)
        objectsPage->clearStruct();
    if (resourcesPage)
        resourcesPage->Clear();
    return true;
}

void MainWindow::fixConfigFile(const QString &name)
{
    if (name.isEmpty() || !QDir(projectsRoot).exists(name))
        return;
    const QString ini = Dir(name, false).filePath(Const::INIFile());

    // The older layout keeps one key per splitter or size in a group of that name.
    Settings kept;
    bool splitters = false;
    bool sizes = false;
    {
        QSettings file(ini, QSettings::IniFormat);
        const QStringList groups = file.childGroups();
        splitters = groups.contains(QStringLiteral("Splitters"));
        sizes = groups.contains(QStringLiteral("Geometry"));
        if (splitters) {
            file.beginGroup(QStringLiteral("Splitters"));
            const QStringList keys = file.childKeys();
            for (const QString &key : keys) {
                bool stays = true;
                if (key.startsWith(QLatin1String("vfl_")))
                    stays = FindForm(idBeforeUnderscore(key, 4)) != nullptr;
                else if (key.startsWith(QLatin1String("formSdi_")))
                    stays = FindObj(idBeforeUnderscore(key, 8)) != nullptr;
                if (stays)
                    kept.splitterStates.insert(key, file.value(key).toByteArray());
            }
            file.endGroup();
        }
        if (sizes) {
            file.beginGroup(QStringLiteral("Geometry"));
            const QStringList keys = file.childKeys();
            for (const QString &key : keys) {
                bool stays = true;
                if (key.startsWith(QLatin1String("formModal_")))
                    stays = FindObj(idAfterPrefix(key, 10)) != nullptr;
                else if (key.startsWith(QLatin1String("formSelect_")))
                    stays = FindObj(idAfterPrefix(key, 11)) != nullptr;
                if (stays)
                    kept.formSizes.insert(key, file.value(key).toSize());
            }
            file.endGroup();
        }
    }
    // Written in the escaped form of the settings: raw splitter states may hold "|" and "=".
    if (splitters)
        kept.WriteSplitters(ini);
    if (sizes)
        kept.WriteSizes(ini);
    settings->ReadSizeSplitters(ini);
    // The designer page is built before any project is read: it takes this project's
    // splitter positions now.
    if (objectsPage)
        objectsPage->readSplitters();
}

bool MainWindow::readProjectSettings(const QString &name)
{
    const QString ini = Dir(name, false).filePath(Const::INIFile());
    if (name.isEmpty() || !QFileInfo::exists(ini))
        return false;
    const QSettings file(ini, QSettings::IniFormat);
    const QString group = Str::GroupProperties() + QLatin1Char('/');
    if (file.contains(group + QStringLiteral("Login")))
        login = file.value(group + QStringLiteral("Login")).toString();
    const QByteArray stored = file.value(group + Str::Password()).toByteArray();
    if (!stored.isEmpty())
        password = QString::fromUtf8(qUncompress(stored));
    port = file.value(group + Str::PortTirn(), 0).toInt();
    return true;
}

QDir MainWindow::Dir(const QString &name, bool create) const
{
    QDir dir(projectsRoot);
    if (name.isEmpty())
        return dir;
    if (!dir.exists(name)) {
        if (!create || !dir.mkdir(name))
            return dir;
    }
    dir.cd(name);
    return dir;
}

QString MainWindow::GetProjectIniPath(const QString &name) const
{
    const QString project = name.isEmpty() ? currentProject : name;
    if (project.isEmpty() || !QDir(projectsRoot).exists(project))
        return QString();
    return Dir(project, false).filePath(Const::INIFile());
}

void MainWindow::openBaseManager()
{
    SetBgImage(settings->background);
    imageHash.clear();
    if (basesPage->isVisible()) {
        const QString selected = basesPage->GetCurrentBase();
        if (!selected.isEmpty() && getDbType(selected) == Enums::PT_Single) {
            basesPage->hide();
            LoadProject(selected);
            return;
        }
    }

    HideHint();
    HideProgress();
    disconnectFromDb(true);
    // Kept before the navigation pane collapses, so that the project's layout survives.
    saveSplitters();
    CloseDB();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    closeDialogs();
    uncheckToolButtons(QString());
    hideWidgets();
    clearUi(false);
    checkMainMenuActions();
    setWindowTitle(Const::AppName());
    displayWorkInfo(Enums::WT_None);
    labelProjectName->clear();
    ui->toolWork->hide();

    basesPage->LoadBases(currentProject, true);
    currentProject.clear();
    writeCurrentProject(QString());
    ui->toolProjects->setChecked(true);
    basesPage->show();
}

void MainWindow::arrangeLooseFiles(const QString &name)
{
    SetProgressTitle(Translator::Tr(QStringLiteral("Checking files...")));
    QDir folder = Dir(name, true);
    if (!folder.cd(Str::dirFiles()))
        return;
    const auto looseFiles = [&folder] {
        folder.refresh();
        return folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList files = looseFiles();
    if (files.isEmpty())
        return;
    const QString confirmation = Translator::Tr(QStringLiteral("Confirmation"));
    if (Question(
            confirmation,
            Translator::Tr(QStringLiteral("Found %1 files that require moving to subdirectories. "
                                          "Start moving?"))
                .arg(files.size()),
            true) != QMessageBox::Yes)
        return;

    SetProgressTitle(Translator::Tr(QStringLiteral("Moving files...")));
    const int moved = objectsPage->ArrangeFiles(name, files);
    msgBox(Translator::Tr(QStringLiteral("%1 files moved.")).arg(moved), Enums::MT_Info);

    const QStringList left = looseFiles();
    if (left.isEmpty())
        return;
    if (Question(
            confirmation,
            Translator::Tr(QStringLiteral("There are %1 unbound files left. Remove from disk?"))
                .arg(left.size()),
            true) != QMessageBox::Yes)
        return;
    if (usefulFunctions *useful = usefulFunctions::s_pInstance) {
        for (const QString &file : left)
            useful->MoveFileToRecycleBin(folder.filePath(file));
    }
}

void MainWindow::showProjectName(const QString &name)
{
    setWindowTitle(name + QStringLiteral(" - ") + Const::AppName());
    labelProjectName->setText(name);
    const QFontMetrics metrics(labelProjectName->font());
    dragger->setMinimumWidth(metrics.horizontalAdvance(name) +
                             metrics.horizontalAdvance(labelAppName->text()));
}

void MainWindow::writeCurrentProject(const QString &name)
{
    settings->lastProject = name;
    if (!Settings::WriteKey(GetGlobalIniPath(), QStringLiteral("DB"), name))
        Error(Translator::Tr(QStringLiteral("Error writing to configuration file")));
}
