#include "storage/dboptimizer.h"

#include "core/translator.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "storage/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const char kConnection[] = "db_opt";

// Runs share the connection name, so they take turns.
QMutex &runLock()
{
    static QMutex lock;
    return lock;
}

// The first sort field, when it names a field of the object that has a column.
bool hasSortColumn(const omObject *object)
{
    const omField *field = omObject::FindField(object, object->sortField);
    return field && omField::IsDBField(field->type);
}

} // namespace

DBOptimizer::DBOptimizer(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this,
            [this] { emit finished(m_watcher.result()); });
}

DBOptimizer::~DBOptimizer()
{
    m_watcher.waitForFinished();
    qDeleteAll(objects);
}

bool DBOptimizer::OptimizeDatabase(const QString &projectDir)
{
    return prepare(projectDir) && run();
}

bool DBOptimizer::Start(const QString &projectDir)
{
    if (!prepare(projectDir))
        return false;
    m_watcher.setFuture(QtConcurrent::run([this] { return run(); }));
    return true;
}

void DBOptimizer::loadObjects(const QString &projectDir)
{
    qDeleteAll(objects);
    objects.clear();
    const QString text = DB::GetStructText(projectDir);
    if (text.isEmpty())
        return;
    const QJsonArray list = QJsonDocument::fromJson(text.toUtf8())
                                .object()
                                .value(QLatin1String("OO"))
                                .toObject()
                                .value(QLatin1String("OL"))
                                .toArray();
    for (const QJsonValue &value : list) {
        auto *object = new omObject(-1, QString(), -1);
        object->LoadJson(value.toObject());
        objects.append(object);
    }
}

bool DBOptimizer::prepare(const QString &projectDir)
{
    // The objects and the path belong to a run that is still going.
    if (m_watcher.isRunning()) {
        m_error = QStringLiteral("The optimisation is already running.");
        return false;
    }
    m_error.clear();
    loadObjects(projectDir);
    if (objects.isEmpty()) {
        m_error = QStringLiteral("The project has no objects whose tables could be optimised.");
        return false;
    }
    m_dbPath = QFileInfo(QDir(projectDir).filePath(DB::DBFile())).absoluteFilePath();
    // Checked first: opening a missing database would create an empty one.
    QFile file(m_dbPath);
    if (!QFileInfo(m_dbPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("The database file %1 cannot be read.").arg(m_dbPath);
        return false;
    }
    // Read here, on the caller's thread; the run opens the database with it.
    m_key = DB::ProjectKey(projectDir);
    m_titles = QStringList{Translator::Tr(QStringLiteral("Creating indexes")),
                           Translator::Tr(QStringLiteral("Compress database"))};
    return true;
}

bool DBOptimizer::run()
{
    QMutexLocker locker(&runLock());
    const QString name = QLatin1String(kConnection);
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    const bool ok = optimize(name);
    // Removed here: the connection belongs to the thread of this run.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool DBOptimizer::optimize(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), connection);
    db.setDatabaseName(m_dbPath);
    db.setPassword(m_key);
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    emit progressTitle(m_titles.value(0));
    QString error;
    for (const omObject *object : qAsConst(objects)) {
        const QString table = omObject::TableName(object);
        if (table.isEmpty())
            continue;
        // Dropped first so that every index is built anew, also one an earlier version made
        // with another definition under the same name.
        error = DB::DropIndexes(&db, table, QString());
        if (!error.isEmpty()) {
            m_error =
                QStringLiteral("Dropping the indexes of table %1 failed: %2").arg(table, error);
            break;
        }
        error = DB::CreateLinkIndexes(&db, object);
        if (!error.isEmpty()) {
            m_error = QStringLiteral("Creating the link indexes of table %1 failed: %2")
                          .arg(table, error);
            break;
        }
        if (!hasSortColumn(object))
            continue;
        error = DB::CreateIndex(&db, table, object->sortField);
        if (!error.isEmpty()) {
            m_error = QStringLiteral("Creating the index of table %1 failed: %2").arg(table, error);
            break;
        }
    }
    emit progressTitle(m_titles.value(1));
    if (error.isEmpty()) {
        error = DB::Vacuum(&db);
        if (!error.isEmpty())
            m_error = QStringLiteral("The indexes were rebuilt, but compressing the database "
                                     "failed: %1")
                          .arg(error);
    }
    db.close();
    return error.isEmpty();
}
