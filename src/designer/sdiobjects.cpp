#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "core/err.h"
#include "core/logger.h"
#include "core/str.h"
#include "core/translator.h"
#include "designer/objectrecalc.h"
#include "structure/structurechecks.h"
#include "structure/structurefile.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/db.h"
#include "storage/structurereader.h"
#include "widgets/windowhost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QToolButton>

namespace {
QList<int> idsOf(const QString &text)
{
    QList<int> ids;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool number = false;
        const int id = part.toInt(&number);
        if (number)
            ids << id;
    }
    return ids;
}
} // namespace

sdiObjects::sdiObjects(windowHost *window, QWidget *parent)
    : QWidget(parent), m_window(window), ui(new Ui::sdiObjects),
      m_file(std::make_unique<structureFile>())
{
    ui->setupUi(this);
    readSplitters();
    createButtons();
    translateUi();
    createMenus();
    setupControls();
    AdjustButtons();
    btnOFTemplates->hide();
    connectSignalsToSlots();
    initEmbeddedObjects();
    m_recalc = new objectRecalc(
        window, [this](int id) { return FindObj(id); }, this);
}

void sdiObjects::recalcObjects(int objectId)
{
    m_recalc->Full(objectId);
}

void sdiObjects::recalcObjectsForDate(int objectId)
{
    m_recalc->AskDate(objectId);
}

bool sdiObjects::RecalcRunning() const
{
    return m_recalc->IsBusy();
}

sdiObjects::~sdiObjects()
{
    qDeleteAll(embeddedObjects);
    delete ui;
}

QString sdiObjects::projectFolder(const QString &project) const
{
    return m_window->Dir(project, false).absolutePath();
}

bool sdiObjects::LoadStructure(const QString &project, bool *ok, bool reportDbErrors)
{
    clearStruct();
    if (!m_window->GetDB(reportDbErrors))
        return false;
    *ok = false;

    const QString folder = projectFolder(project);
    structureReader reader;
    const structureReader::Result result = reader.ReadProject(folder, project);
    if (result == structureReader::NoStructure)
        return true;
    if (result == structureReader::Failed) {
        if (!reader.ErrorText().isEmpty())
            m_window->Error(reader.ErrorText(), this);
        return false;
    }
    const QString version = reader.Version();
    TakeRead(reader);
    fixPaintFields();
    fixFLinkInnerLinks();
    processOFTemplates(project);
    // Repaired before the table check sees the order; its lines are written after the other
    // checks, since a fresh error file would make the composite check wait.
    const QStringList orderRepairs = structureChecks::RepairOrder(*this);
    if (!validateDBTables()) {
        clearStruct();
        m_window->Error(
            Translator::Tr(QStringLiteral("The data structure in the database is broken. Perhaps "
                                          "the working directory used by third-party programs "
                                          "or (cloud) services.")),
            this);
        return false;
    }
    createLinkIndexes();
    checkCompositeFields(project);
    checkFieldLinkFields(project);
    structureChecks::AppendErrorBlock(folder, orderRepairs, QDateTime::currentDateTime());
    *ok = true;

    // An older structure is written in the current version at once.
    if (version == QLatin1String("6.0") && !saveInto(folder))
        ReportSaveFailure();
    return true;
}

bool sdiObjects::LoadStructure(const QString &structure, const QString &allowedIds,
                               const QString &templateIds)
{
    clearStruct();
    if (structure.isEmpty())
        return false;
    structureReader reader;
    if (reader.ReadServerText(structure.toUtf8(), idsOf(allowedIds)) != structureReader::Loaded)
        return false;
    TakeRead(reader);
    ofTemplates = idsOf(templateIds);
    fixPaintFields();
    fixFLinkInnerLinks();
    return true;
}

bool sdiObjects::saveStructure()
{
    // The running recalculation works from the structure as it was planned.
    if (RecalcRunning()) {
        m_saveError = Translator::Tr(QStringLiteral("A recalculation is running."));
        return false;
    }
    const QString project = m_window->CurrentProject();
    if (project.isEmpty()) {
        m_saveError.clear();
        return false;
    }
    return saveInto(projectFolder(project));
}

bool sdiObjects::saveInto(const QString &folder)
{
    const structureFile::systemNames names{Str::AllObjectsAndForms(),
                                           Translator::Tr(QStringLiteral("Detail")),
                                           Translator::Tr(QStringLiteral("Name2"))};
    const bool saved = m_file->Save(*this, folder, names);
    m_saveError = m_file->ErrorText();
    if (saved)
        emit StructChanged();
    return saved;
}

void sdiObjects::ReportSaveFailure()
{
    QString text = Err::ErrorSaveStructure();
    if (!m_saveError.isEmpty())
        text += QLatin1Char('\n') + m_saveError;
    m_window->Error(text, this);
}

void sdiObjects::SetStructureFile(std::unique_ptr<structureFile> file)
{
    if (file)
        m_file = std::move(file);
}

void sdiObjects::fixPaintFields()
{
    structureChecks::FixPaintFields(*this);
}

void sdiObjects::fixFLinkInnerLinks()
{
    structureChecks::FixFLinkInnerLinks(*this);
}

void sdiObjects::processOFTemplates(const QString &project)
{
    ofTemplates = structureChecks::TemplateIds(*this, projectFolder(project));
}

bool sdiObjects::validateDBTables()
{
    const QSqlDatabase *db = m_window->GetDB(true);
    return !db || structureChecks::ValidateDBTables(*this, *db);
}

// A project made before the link indexes gets them at its first opening; an index that cannot
// be made leaves deletions slower, not wrong.
void sdiObjects::createLinkIndexes()
{
    QSqlDatabase *db = m_window->GetDB(false);
    if (!db)
        return;
    for (const omObject *object : qAsConst(objList)) {
        const QString error = DB::CreateLinkIndexes(db, object);
        if (!error.isEmpty() && logger::instance())
            logger::instance()->Write(
                QStringLiteral("Link indexes of object %1: %2").arg(object->id).arg(error));
    }
}

void sdiObjects::checkCompositeFields(const QString &project)
{
    const QString folder = projectFolder(project);
    const QDateTime now = QDateTime::currentDateTime();
    if (structureChecks::ErrorFileRecent(folder, now))
        return;
    // Keeps the progress overlay alive through a long check.
    const QStringList lines =
        structureChecks::CompositeProblems(*this, [this] { m_window->UpdateProgress(); });
    structureChecks::AppendErrorBlock(folder, lines, now);
}

void sdiObjects::checkFieldLinkFields(const QString &project)
{
    structureChecks::AppendErrorBlock(projectFolder(project),
                                      structureChecks::FieldLinkProblems(*this),
                                      QDateTime::currentDateTime());
}

int sdiObjects::ArrangeFiles(const QString &name, const QStringList &files)
{
    QSqlDatabase *db = m_window->GetDB(false);
    if (!db)
        return 0;
    QMultiHash<QPair<QString, QString>, QString> columns;
    for (const omObject *object : qAsConst(objList)) {
        const QString table = omObject::TableName(object);
        if (table.isEmpty())
            continue;
        const QList<int> fileFields = omObject::FindFieldIDsByType(object, Enums::FT_File);
        for (const int fid : fileFields)
            columns.insert(qMakePair(QString::number(object->id), table),
                           QStringLiteral("f%1").arg(fid));
    }
    const QMultiHash<QString, QPair<QString, QString>> stored = DB::GetFilesHash(db, columns);

    QDir folder = m_window->Dir(name, true);
    folder.mkpath(QStringLiteral("_files"));
    folder.cd(QStringLiteral("_files"));
    const QSet<QString> loose(files.cbegin(), files.cend());
    QSet<QString> moved;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QString &file = it.key();
        bool numeric = false;
        it.value().second.toLongLong(&numeric);
        // Only plain names that lie in the folder, and record ids that are numbers, make paths.
        if (!loose.contains(file) || !numeric)
            continue;
        const QString target = it.value().first + QLatin1Char('/') + it.value().second;
        if (folder.mkpath(target) &&
            QFile::copy(folder.filePath(file), folder.filePath(target + QLatin1Char('/') + file)))
            moved.insert(file);
    }
    for (const QString &file : qAsConst(moved))
        QFile::remove(folder.filePath(file));
    return moved.size();
}
