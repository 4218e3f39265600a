#include "projects/sdibases.h"
#include "ui_sdibases.h"

#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "projects/modalexport.h"
#include "projects/modalimport.h"
#include "storage/db.h"
#include "storage/tirnzip.h"
#include "structure/dbimporter.h"
#include "structure/projectarchive.h"
#include "widgets/windowhost.h"

#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QtConcurrent>

namespace {
// The failure and, when the archive said, why.
QString unpackErrorText(const QString &reason)
{
    const QString text = Translator::Tr(QStringLiteral("Import project error"));
    return reason.isEmpty() ? text : text + QStringLiteral(":\n") + reason;
}

QString importCatalogError()
{
    return Translator::Tr(QStringLiteral("Error of work with import catalog"));
}

QString laterVersionError()
{
    return Translator::Tr(
        QStringLiteral("Project was created in a later version - import is impossible."));
}

// Marks an import step under way from before its overlay turns the loop to its end.
class importStep
{
public:
    explicit importStep(int &steps) : m_steps(steps) { ++m_steps; }
    ~importStep() { --m_steps; }
    importStep(const importStep &) = delete;
    importStep &operator=(const importStep &) = delete;

private:
    int &m_steps;
};
} // namespace

void sdiBases::exportTirnClicked()
{
    if (refuseWhileExporting())
        return;
    const QString name = GetCurrentBase();
    if (name.isEmpty() || ui->stackedProp->currentWidget() != ui->pageOwn)
        return;
    const QByteArray structure = DB::GetStructData5(m_window->Dir(name, false).absolutePath());
    if (structure.isEmpty())
        return;
    if (!checkExportTirn(QString::fromUtf8(structure))) {
        m_window->Error(Translator::Tr(
            QStringLiteral("Project is created in another version - export is impossible.")));
        return;
    }
    const QJsonObject top = QJsonDocument::fromJson(structure).object();
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    const projectInfo info = useful ? useful->GetProjectInfo(&top) : projectInfo();
    auto *dialog = new modalExport(name, info, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &modalExport::Export, this, [this, name](projectInfo info, bool files) {
        m_exportName = name;
        exportTirn(info, files);
    });
    m_window->RegisterDialog(dialog);
    dialog->open();
}

bool sdiBases::checkExportTirn(const QString &structure)
{
    return projectArchive::CanExport(structure.toUtf8());
}

QString sdiBases::doExportTirn(const QString &projectDir, const projectInfo &info,
                               bool archiveFiles)
{
    return projectArchive::Export(projectDir, info, archiveFiles);
}

void sdiBases::exportTirn(const projectInfo &info, bool archiveFiles)
{
    if (m_exportName.isEmpty() || refuseWhileExporting())
        return;
    const QScopedValueRollback<bool> exporting(m_exporting, true);
    const QString projectDir = m_window->Dir(m_exportName, false).absolutePath();
    m_window->ShowProgress(true, false, false);
    m_window->SetProgressTitle(Translator::Tr(QStringLiteral("Export project")));
    // The window keeps painting the overlay while the archive is written.
    QFutureWatcher<QString> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<QString>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&sdiBases::doExportTirn, projectDir, info, archiveFiles));
    if (!watcher.isFinished())
        loop.exec();
    const QString result = watcher.result();
    m_window->HideProgress();
    if (result.isEmpty())
        return;
    if (m_window->LogOn() && logger::instance())
        logger::instance()->Write(QStringLiteral("Export project error: ") + result);
    m_window->Error(Translator::Tr(QStringLiteral("Export project error")));
}

void sdiBases::importClicked()
{
    m_window->HideHint();
    if (refuseWhileExporting() || refuseWhileImporting())
        return;
    const QString path = QFileDialog::getOpenFileName(
        m_window->HostWidget(), Translator::Tr(QStringLiteral("Choose a file")),
        m_window->LastFolder(), QStringLiteral("*.%1").arg(QStringLiteral("tbase")));
    if (path.isEmpty())
        return;
    m_window->SetLastFolder(QFileInfo(path).absolutePath());
    importTirn(path);
}

void sdiBases::importError(const QString &text, const QString &logLine)
{
    m_window->HideProgress();
    if (!logLine.isEmpty() && m_window->LogOn() && logger::instance())
        logger::instance()->Write(logLine);
    m_window->Error(text);
}

bool sdiBases::refuseWhileImporting()
{
    if (!Importing())
        return false;
    m_window->msgBox(Translator::Tr(QStringLiteral(
                         "An archive is being imported. Import another one once it has ended.")),
                     Enums::MT_Info);
    return true;
}

bool sdiBases::refuseWhileExporting()
{
    if (!m_exporting)
        return false;
    m_window->msgBox(Translator::Tr(QStringLiteral(
                         "A project is being exported. Try again once the export has ended.")),
                     Enums::MT_Info);
    return true;
}

void sdiBases::importTirn(const QString &path)
{
    // A second import would empty the work folder under the running one; one over an export
    // would run inside the export's wait.
    if (refuseWhileExporting() || refuseWhileImporting())
        return;
    const importStep step(m_importSteps);
    emit ImportRequested(path);
    m_window->ShowProgress(true, false, false);
    m_window->SetProgressTitle(Translator::Tr(QStringLiteral("Import project")));
    m_window->SetLastFolder(QFileInfo(path).absolutePath());

    const QDir root(m_folders.Root());
    QDir work(root.filePath(Str::dirImport()));
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (work.exists() && (!useful || !useful->RemoveFolder(work))) {
        importError(importCatalogError());
        return;
    }
    if (!root.mkdir(Str::dirImport()) || !QFileInfo(work.path()).isDir()) {
        importError(importCatalogError());
        return;
    }
    const QString workPath = work.absolutePath();

    const QByteArray magic = tirnZip::GetArchiveInfo(path);
    if (projectArchive::Corrupted(magic)) {
        importError(Translator::Tr(QStringLiteral("The archive is corrupted")));
        return;
    }
    unpackOnWorker(path, workPath,
                   [this, path, magic, workPath](bool ok, bool cancelled, const QString &error) {
                       const importStep step(m_importSteps);
                       if (cancelled) {
                           // Cancelled is not failed: nothing half unpacked stays behind.
                           QDir work(workPath);
                           if (usefulFunctions *useful = usefulFunctions::s_pInstance)
                               useful->RemoveFolder(work);
                           m_window->HideProgress();
                           return;
                       }
                       if (!ok) {
                           importError(unpackErrorText(error),
                                       QStringLiteral("UnzF failed: ") +
                                           QString::fromLatin1(magic.toHex()));
                           return;
                       }
                       m_window->HideProgress();
                       importUnpacked(path, magic);
                   });
    m_window->SetProgressTitle(Translator::Tr(QStringLiteral("Import project")));
}

void sdiBases::unpackOnWorker(const QString &archive, const QString &folder,
                              std::function<void(bool, bool, const QString &)> then)
{
    using outcome = std::pair<bool, QString>;
    auto cancel = std::make_shared<QAtomicInt>(0);
    m_window->ShowProgress(true, false, true);
    m_window->SetProgressCancelHandler([cancel] { cancel->storeRelaxed(1); });
    auto *watcher = new QFutureWatcher<outcome>(this);
    m_unpacking = watcher;
    m_unpackCancel = cancel;
    connect(watcher, &QFutureWatcher<outcome>::finished, this, [this, watcher, cancel, then] {
        m_unpacking = nullptr;
        m_unpackCancel.reset();
        m_window->SetProgressCancelHandler(nullptr);
        watcher->deleteLater();
        const outcome result = watcher->result();
        then(result.first, !result.first && cancel->loadRelaxed() != 0, result.second);
    });
    watcher->setFuture(QtConcurrent::run([archive, folder, cancel] {
        QString error;
        const bool ok = tirnZip::UnzipFolder(archive, folder, &error, cancel.get());
        return outcome(ok, error);
    }));
}

void sdiBases::importUnpacked(const QString &path, const QByteArray &magic)
{
    const QDir root(m_folders.Root());
    QDir work(root.filePath(Str::dirImport()));
    const QString workPath = work.absolutePath();
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QString magicText = QString::fromLatin1(magic.toHex());
    projectArchive::RenameOlderFiles(workPath);
    const QByteArray structure = DB::GetStructData5(workPath);
    if (structure.isEmpty()) {
        if (projectArchive::ContainerVersion(magic) > 60)
            importError(laterVersionError());
        return;
    }
    projectInfo info;
    QString version;
    bool xml = false;
    const QJsonObject top = QJsonDocument::fromJson(structure).object();
    if (!top.isEmpty()) {
        info = useful ? useful->GetProjectInfo(&top) : projectInfo();
        version = top.value(QLatin1String("ver")).toString();
    } else {
        QDomDocument document;
        document.setContent(DB::GetStructText(workPath));
        const QDomElement element = document.documentElement();
        if (element.isNull()) {
            importError(Translator::Tr(QStringLiteral("Import project error")),
                        QStringLiteral("Dom: root is null: ") + magicText);
            return;
        }
        info = useful ? useful->GetProjectInfoXml(&element) : projectInfo();
        version = element.attribute(QStringLiteral("ver"));
        xml = true;
    }
    if (projectArchive::LaterVersion(version)) {
        importError(laterVersionError());
        return;
    }
    // An archived settings file never reaches the new project.
    const QStringList settings = work.entryList({QStringLiteral("*.ini")},
                                                QDir::Files | QDir::Hidden);
    for (const QString &file : settings)
        work.remove(file);

    // A failed conversion would leave a project this version cannot open.
    if (xml && QFileInfo(path).suffix() != QLatin1String("tbase") &&
        !m_importer->importXmlConvertToJson(Str::dirImport(), info)) {
        if (useful)
            useful->RemoveFolder(work);
        importError(Translator::Tr(QStringLiteral("Import project error")),
                    QStringLiteral("Structure conversion failed: ") + magicText);
        return;
    }

    auto *dialog = new modalImport(m_window, version, QFileInfo(path).completeBaseName(), info,
                                   getExistNames(), path);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &modalImport::ImportConfirm, this, &sdiBases::importTirnReally);
    connect(dialog, &modalImport::ImportCancel, this, &sdiBases::importTirnCancel);
    m_window->RegisterDialog(dialog);
    dialog->open();
}

void sdiBases::importTirnReally(const QString &destDbName, const projectInfo &info,
                                const QString &archivePath)
{
    Q_UNUSED(info)
    const importStep step(m_importSteps);
    QDir root(m_folders.Root());
    // The name may come from the archive: it must name a new folder right under the root.
    const QFileInfo target(root.filePath(destDbName));
    if (!projectFolders::NameAcceptable(destDbName, getExistNames()) ||
        target.absolutePath() != root.absolutePath() || target.exists() ||
        !root.rename(Str::dirImport(), destDbName)) {
        m_window->Error(importCatalogError());
        return;
    }
    const QString projectDir = target.absoluteFilePath();
    m_window->ShowProgress(false, false, false);
    m_window->SetProgressTitle(Translator::Tr(QStringLiteral("Structure transformation...")));
    const bool resourcesMerged = projectArchive::MergeResources(projectDir);
    if (!m_importer->processDotFolders(destDbName)) {
        importError(Translator::Tr(QStringLiteral("Import project error")),
                    QStringLiteral("fail to process templates folders"));
        return;
    }
    const QString filesArchive = projectArchive::FilesArchive(archivePath);
    if (!QFileInfo(filesArchive).isFile()) {
        finishImport(destDbName, resourcesMerged);
        return;
    }
    const QString files = QDir(projectDir).filePath(QStringLiteral("_files"));
    QDir().mkpath(files);
    unpackOnWorker(filesArchive, files,
                   [this, destDbName, resourcesMerged](bool ok, bool cancelled, const QString &) {
                       const importStep step(m_importSteps);
                       // The project opens all the same, with what was unpacked.
                       m_window->HideProgress();
                       if (cancelled)
                           m_window->msgBox(
                               Translator::Tr(QStringLiteral(
                                   "Unpacking of the attached files was cancelled: some attached "
                                   "files of the project are missing. Import the archive again "
                                   "to bring them.")),
                               Enums::MT_Warning);
                       else if (!ok)
                           m_window->Error(Translator::Tr(
                               QStringLiteral("Error while unpacking file archive")));
                       finishImport(destDbName, resourcesMerged);
                   });
    m_window->SetProgressTitle(Translator::Tr(QStringLiteral("Unpacking files...")));
}

void sdiBases::finishImport(const QString &destDbName, bool resourcesMerged)
{
    const QString projectDir = m_window->Dir(destDbName, false).absolutePath();
    m_window->HideProgress();
    if (!resourcesMerged)
        m_window->msgBox(Translator::Tr(QStringLiteral("Some pictures could not be copied into "
                                                       "\"_resource\". The folder \".resource\" "
                                                       "is kept with all its pictures.")),
                         Enums::MT_Warning);
    LoadBases(destDbName, true);
    if (DB::NeedsKey(projectDir) && DB::ProjectKey(projectDir).isEmpty()) {
        askProjectKey(destDbName, false, true);
        return;
    }
    openImported(destDbName);
}

void sdiBases::AskProjectKey(const QString &name)
{
    askProjectKey(name, false, false);
}

void sdiBases::askProjectKey(const QString &name, bool wrongKey, bool imported)
{
    auto *prompt = new QInputDialog(m_window->HostWidget());
    prompt->setObjectName(QStringLiteral("keyPrompt"));
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowTitle(Translator::Tr(QStringLiteral("Project key")));
    prompt->setLabelText(
        wrongKey ? Translator::Tr(QStringLiteral("The key does not open the project's database. "
                                                 "Enter the project key:"))
                 : Translator::Tr(QStringLiteral("The project's database is enciphered. Enter "
                                                 "the project key:")));
    prompt->setTextEchoMode(QLineEdit::Password);
    prompt->setOkButtonText(Translator::Tr(QStringLiteral("Open")));
    prompt->setCancelButtonText(Translator::Tr(QStringLiteral("Cancel")));
    const QString projectDir = m_window->Dir(name, false).absolutePath();
    connect(prompt, &QInputDialog::textValueSelected, this,
            [this, name, projectDir, imported](const QString &key) {
                // The error names files only, never the key.
                if (!DB::SetProjectKey(projectDir, key).isEmpty()) {
                    // The prompt is still closing; the next one opens after it.
                    QTimer::singleShot(
                        0, this, [this, name, imported] { askProjectKey(name, true, imported); });
                    return;
                }
                if (imported) {
                    openImported(name);
                } else {
                    hide();
                    m_window->LoadProject(name);
                }
            });
    m_window->RegisterDialog(prompt);
    prompt->open();
}

void sdiBases::openImported(const QString &name)
{
    hide();
    m_window->LoadProject(name);
    if (QSqlDatabase *db = m_window->GetDB(true))
        DB::DeleteDeletedFields(m_window->Dir(name, false).absolutePath(), db);
}

void sdiBases::importTirnCancel()
{
    QDir work(QDir(m_folders.Root()).filePath(Str::dirImport()));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->RemoveFolder(work);
}
