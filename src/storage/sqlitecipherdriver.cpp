#include "storage/sqlitecipherdriver.h"

#include "core/translator.h"
#include "storage/sqliteresult.h"
#include "storage/sqliteunicode.h"

#include <QFile>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

#include <cstdio>
#include <sqlite3.h>

namespace {

const char keyCheckStatement[] = "SELECT count(*) FROM sqlite_master LIMIT 1";
const char busyTimeoutOption[] = "QSQLITE_BUSY_TIMEOUT=";
const char updateKeyOption[] = "QSQLITE_UPDATE_KEY=";

QString messageOf(sqlite3 *db)
{
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
}

QString fromRaw(const void *text, int bytes)
{
    return QString::fromRawData(static_cast<const QChar *>(text), bytes / int(sizeof(QChar)));
}

} // namespace

int localeCompare(void *, int length1, const void *text1, int length2, const void *text2)
{
    return QString::localeAwareCompare(fromRaw(text1, length1), fromRaw(text2, length2));
}

int localeCompareUtf8(void *, int length1, const void *text1, int length2, const void *text2)
{
    utf16Buffer first;
    utf16Buffer second;
    sqliteUtf8ToUtf16(text1, length1, &first);
    sqliteUtf8ToUtf16(text2, length2, &second);
    return QString::localeAwareCompare(
        QString::fromRawData(reinterpret_cast<const QChar *>(first.constData()), first.size()),
        QString::fromRawData(reinterpret_cast<const QChar *>(second.constData()), second.size()));
}

int nocaseCompare(void *, int length1, const void *text1, int length2, const void *text2)
{
    return QString::compare(fromRaw(text1, length1), fromRaw(text2, length2), Qt::CaseInsensitive);
}

void installSQLiteExtension(sqlite3 *db)
{
    sqlite3_create_collation(db, "LOCALE", SQLITE_UTF16, nullptr, localeCompare);
    // The same order for UTF-8 text without SQLite translating it on the heap first.
    sqlite3_create_collation(db, "LOCALE", SQLITE_UTF8, nullptr, localeCompareUtf8);
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF16, nullptr, nocaseCompare);
}

SQLiteCipherDriver::SQLiteCipherDriver(QObject *parent) : QSqlDriver(parent)
{
    qRegisterMetaType<sqlite3 *>("sqlite3*");
    qRegisterMetaType<sqlite3_stmt *>("sqlite3_stmt*");
}

// The SQL layer closes a connection before it deletes its driver.
SQLiteCipherDriver::~SQLiteCipherDriver() = default;

bool SQLiteCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    case QuerySize:
    case NamedPlaceholders:
    case BatchOperations:
    case EventNotifications:
    case MultipleResultSets:
    case CancelQuery:
        return false;
    }
    return false;
}

QVariant SQLiteCipherDriver::handle() const
{
    return QVariant::fromValue(m_access);
}

bool SQLiteCipherDriver::insideTransaction() const
{
    return m_access && sqlite3_get_autocommit(m_access) == 0;
}

QSqlResult *SQLiteCipherDriver::createResult() const
{
    return new SQLiteResult(this);
}

bool SQLiteCipherDriver::open(const QString &db, const QString &, const QString &password,
                              const QString &, int, const QString &connOpts)
{
    if (isOpen())
        close();
    sqlite3_unicode_load();

    int busyTimeout = 5000;
    bool readOnly = false;
    bool uri = false;
    bool sharedCache = false;
    KeyAction action = KeyAction::None;
    QString newKey;
    QString options = connOpts;
    options.remove(QLatin1Char(' '));
    const QStringList parts = options.split(QLatin1Char(';'));
    for (const QString &option : parts) {
        if (option.startsWith(QLatin1String(busyTimeoutOption))) {
            bool ok = false;
            const int value = option.midRef(int(sizeof(busyTimeoutOption)) - 1).toInt(&ok);
            if (ok)
                busyTimeout = value;
        } else if (option == QLatin1String("QSQLITE_OPEN_READONLY")) {
            readOnly = true;
        } else if (option == QLatin1String("QSQLITE_OPEN_URI")) {
            uri = true;
        } else if (option == QLatin1String("QSQLITE_ENABLE_SHARED_CACHE")) {
            sharedCache = true;
        } else if (option == QLatin1String("QSQLITE_CREATE_KEY")) {
            action = KeyAction::Create;
        } else if (option.startsWith(QLatin1String(updateKeyOption))) {
            action = KeyAction::Update;
            newKey = option.mid(int(sizeof(updateKeyOption)) - 1);
        } else if (option == QLatin1String("QSQLITE_REMOVE_KEY")) {
            action = KeyAction::Remove;
        }
    }

    sqlite3_enable_shared_cache(sharedCache);
    m_name = db.toUtf8();
    m_openFlags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                  (uri ? SQLITE_OPEN_URI : 0);
    m_busyTimeout = busyTimeout;
    if (!openConnection()) {
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);

    if (password.isEmpty())
        return true;
    // The whole UTF-8 form is the key: cutting it would let different passwords open the file.
    return applyKey(password.toUtf8(), action, newKey.toUtf8());
}

bool SQLiteCipherDriver::openConnection()
{
    const int rc = sqlite3_open_v2(m_name.constData(), &m_access, m_openFlags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            m_access ? messageOf(m_access) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_access);
        m_access = nullptr;
        setLastError(QSqlError(tr("Error opening database"), message, QSqlError::ConnectionError,
                               QString::number(rc)));
        return false;
    }
    sqlite3_busy_timeout(m_access, m_busyTimeout);
    installSQLiteExtension(m_access);
    return true;
}

// Fails the open so that nothing can run on the connection: the handle is let go and the
// driver refuses every use until it is closed.
bool SQLiteCipherDriver::failOpen(const QString &text, const QString &databaseText)
{
    setLastError(QSqlError(text, databaseText, QSqlError::ConnectionError));
    sqlite3_close_v2(m_access);
    m_access = nullptr;
    // Still reported open, so that the caller closes it; the error flag refuses the rest.
    setOpenError(true);
    setOpen(true);
    return false;
}

bool SQLiteCipherDriver::checkKey(const QByteArray &key)
{
    if (!key.isEmpty() && sqlite3_key(m_access, key.constData(), key.size()) != SQLITE_OK)
        return false;
    return sqlite3_exec(m_access, keyCheckStatement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SQLiteCipherDriver::applyKey(const QByteArray &key, KeyAction action, const QByteArray &newKey)
{
    if (action == KeyAction::Create)
        return encrypt(key);
    if (!checkKey(key))
        return failOpen(Translator::Tr(QStringLiteral("Invalid password")), messageOf(m_access));
    if (action == KeyAction::None)
        return true;
    if (action == KeyAction::Update && !newKey.isEmpty()) {
        if (sqlite3_rekey(m_access, newKey.constData(), newKey.size()) != SQLITE_OK)
            return failOpen(tr("Unable to change the encryption key"), messageOf(m_access));
        return true;
    }
    // SQLCipher cannot decrypt in place: the data goes into a plain copy that replaces the file.
    return exportTo(QByteArray(), QT_TR_NOOP("Unable to decrypt database"));
}

bool SQLiteCipherDriver::encrypt(const QByteArray &key)
{
    const int rc = sqlite3_exec(m_access, keyCheckStatement, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return exportTo(key, QT_TR_NOOP("Unable to encrypt database"));
    if (rc != SQLITE_NOTADB)
        return failOpen(tr("Unable to encrypt database"), messageOf(m_access));
    // Encrypted already: that is what was asked for when the password opens it. SQLCipher
    // takes a key only before the first read, so the check needs a fresh connection.
    if (!reopen(QT_TR_NOOP("Unable to encrypt database")))
        return false;
    if (!checkKey(key))
        return failOpen(Translator::Tr(QStringLiteral("Invalid password")), messageOf(m_access));
    return true;
}

// Copies the open database into a new file under the given key (empty: no encryption), puts
// the copy in the place of the file and opens it. The file stays as it was on any failure.
bool SQLiteCipherDriver::exportTo(const QByteArray &key, const char *failure)
{
    const char *file = sqlite3_db_filename(m_access, "main");
    if (!file || !*file)
        return failOpen(tr(failure), tr("The database has no file"));
    const QString path = QString::fromUtf8(file);
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return failOpen(tr(failure), copy.errorString());
    copy.close();

    sqlite3_stmt *attach = nullptr;
    int rc = sqlite3_prepare_v2(m_access, "ATTACH DATABASE ?1 AS tirn_export KEY ?2", -1, &attach,
                                nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray copyName = copy.fileName().toUtf8();
        sqlite3_bind_text(attach, 1, copyName.constData(), copyName.size(), SQLITE_TRANSIENT);
        sqlite3_bind_blob(attach, 2, key.constData(), key.size(), SQLITE_TRANSIENT);
        rc = sqlite3_step(attach) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    sqlite3_finalize(attach);
    if (rc != SQLITE_OK)
        return failOpen(tr(failure), messageOf(m_access));
    rc =
        sqlite3_exec(m_access, "SELECT sqlcipher_export('tirn_export')", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = copyHeaderValues();
    const QString exportMessage = messageOf(m_access);
    sqlite3_exec(m_access, "DETACH DATABASE tirn_export", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failOpen(tr(failure), exportMessage);

    copy.setPermissions(QFile::permissions(path));
    rc = sqlite3_close(m_access);
    m_access = nullptr;
    if (rc != SQLITE_OK)
        return failOpen(tr(failure), QString::fromUtf8(sqlite3_errstr(rc)));
    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return failOpen(tr(failure), tr("The file could not be replaced"));
    copy.setAutoRemove(false);
    if (!reopen(failure))
        return false;
    if (!checkKey(key))
        return failOpen(tr(failure), messageOf(m_access));
    return true;
}

// The export copies schema and data, not the numbers that callers keep in the file header.
int SQLiteCipherDriver::copyHeaderValues()
{
    for (const char *pragma : {"user_version", "application_id"}) {
        sqlite3_stmt *read = nullptr;
        const QByteArray query = QByteArray("PRAGMA main.") + pragma;
        int rc = sqlite3_prepare_v2(m_access, query.constData(), -1, &read, nullptr);
        const qint64 value =
            rc == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int64(read, 0) : 0;
        sqlite3_finalize(read);
        if (rc == SQLITE_OK) {
            const QByteArray write =
                QByteArray("PRAGMA tirn_export.") + pragma + " = " + QByteArray::number(value);
            rc = sqlite3_exec(m_access, write.constData(), nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

bool SQLiteCipherDriver::reopen(const char *failure)
{
    sqlite3_close(m_access);
    m_access = nullptr;
    if (!openConnection())
        return failOpen(tr(failure), lastError().databaseText());
    return true;
}

void SQLiteCipherDriver::close()
{
    if (!isOpen())
        return;
    for (SQLiteResult *result : qAsConst(m_results))
        result->detachFromConnection();
    sqlite3_unicode_free();
    if (m_access) {
        const int rc = sqlite3_close(m_access);
        if (rc != SQLITE_OK) {
            setLastError(
                qMakeError(m_access, tr("Error closing database"), QSqlError::ConnectionError, rc));
            // Statements made through the raw handle still hold it: let SQLite close it later.
            sqlite3_close_v2(m_access);
        }
    }
    m_access = nullptr;
    setOpen(false);
    setOpenError(false);
}

bool SQLiteCipherDriver::runTransactionStatement(const QString &statement, const char *failure)
{
    if (!usable())
        return false;
    QSqlQuery query(createResult());
    if (!query.exec(statement)) {
        setLastError(
            QSqlError(tr(failure), query.lastError().databaseText(), QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool SQLiteCipherDriver::beginTransaction()
{
    return runTransactionStatement(QStringLiteral("BEGIN"),
                                   QT_TR_NOOP("Unable to begin transaction"));
}

bool SQLiteCipherDriver::commitTransaction()
{
    return runTransactionStatement(QStringLiteral("COMMIT"),
                                   QT_TR_NOOP("Unable to commit transaction"));
}

bool SQLiteCipherDriver::rollbackTransaction()
{
    return runTransactionStatement(QStringLiteral("ROLLBACK"),
                                   QT_TR_NOOP("Unable to rollback transaction"));
}

QStringList SQLiteCipherDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!usable())
        return names;
    QString filter;
    if ((type & QSql::Tables) && (type & QSql::Views))
        filter = QStringLiteral("type='table' OR type='view'");
    else if (type & QSql::Tables)
        filter = QStringLiteral("type='table'");
    else if (type & QSql::Views)
        filter = QStringLiteral("type='view'");
    if (!filter.isEmpty()) {
        QSqlQuery query(createResult());
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE %1 "
                                      "UNION ALL SELECT name FROM sqlite_temp_master WHERE %1")
                           .arg(filter))) {
            while (query.next())
                names.append(query.value(0).toString());
        }
    }
    if (type & QSql::SystemTables)
        names.append(QStringLiteral("sqlite_master"));
    return names;
}

QSqlIndex SQLiteCipherDriver::tableInfo(const QString &tableName, bool onlyPrimaryKey) const
{
    if (!usable())
        return QSqlIndex();
    const QString table = isIdentifierEscaped(tableName, TableName)
                              ? stripDelimiters(tableName, TableName)
                              : tableName;
    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    return qGetTableInfo(query, table, onlyPrimaryKey);
}

QSqlIndex SQLiteCipherDriver::primaryIndex(const QString &tableName) const
{
    return tableInfo(tableName, true);
}

QSqlRecord SQLiteCipherDriver::record(const QString &tableName) const
{
    return tableInfo(tableName, false);
}

QString SQLiteCipherDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    return _q_escapeIdentifier(identifier);
}
