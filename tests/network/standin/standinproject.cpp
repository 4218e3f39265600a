#include "standinproject.h"

#include "core/const.h"
#include "core/str.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"
#include "storage/db.h"
#include "storage/sqlitecipherdriver.h"
#include "storage/structurereader.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QThread>

namespace {
const QString Driver = QStringLiteral("TSQLITE");

QString settingKey(const QString &name)
{
    return Str::GroupProperties() + QLatin1Char('/') + name;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("standin%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}
} // namespace

standinProject::standinProject() = default;

standinProject::~standinProject()
{
    close();
}

void standinProject::close()
{
    if (!m_connection.isEmpty()) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
    }
    m_thread = nullptr;
    qDeleteAll(m_objects);
    qDeleteAll(m_forms);
    qDeleteAll(m_macros);
    m_objects.clear();
    m_forms.clear();
    m_macros.clear();
    m_structureText.clear();
    m_pageSize = DefaultPageSize;
}

bool standinProject::fail(const QString &error)
{
    close();
    m_error = error;
    return false;
}

bool standinProject::Open(const QString &folder)
{
    close();
    m_error.clear();
    const QDir dir(folder);
    const QString database = dir.filePath(DB::DBFile());
    // Opening a missing database would create an empty one.
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("No database in %1").arg(folder));

    structureReader reader;
    if (reader.ReadProject(dir.absolutePath(), dir.dirName()) == structureReader::Failed)
        return fail(reader.ErrorText().isEmpty() ? QStringLiteral("The structure cannot be read")
                                                 : reader.ErrorText());
    m_objects = reader.TakeObjects();
    m_forms = reader.TakeForms();
    m_macros = reader.TakeMacros();
    m_structureText = DB::GetStructText(dir.absolutePath()).toUtf8();

    const QSettings settings(dir.filePath(Const::INIFile()), QSettings::IniFormat);
    m_pageSize = settings.value(settingKey(QStringLiteral("PageSize")), DefaultPageSize).toInt();
    const QString key = settings.value(settingKey(QStringLiteral("DbKey"))).toString();

    if (!QSqlDatabase::isDriverAvailable(Driver))
        QSqlDatabase::registerSqlDriver(Driver, new QSqlDriverCreator<SQLiteCipherDriver>);
    m_connection = nextConnectionName();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, m_connection);
        db.setDatabaseName(database);
        if (!key.isEmpty())
            db.setPassword(key);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        // The driver refuses a wrong key here.
        if (!db.open())
            error = QStringLiteral("Cannot open database: %1").arg(db.lastError().text());
    }
    if (!error.isEmpty())
        return fail(error);
    m_thread = QThread::currentThread();
    return true;
}

QSqlDatabase standinProject::Database() const
{
    if (m_connection.isEmpty() || QThread::currentThread() != m_thread)
        return QSqlDatabase();
    return QSqlDatabase::database(m_connection, false);
}
