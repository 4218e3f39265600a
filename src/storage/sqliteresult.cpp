#include "storage/sqliteresult.h"

#include "storage/sqlitecipherdriver.h"
#include "storage/utf8text.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

QString fromUtf16(const void *text)
{
    return QString::fromUtf16(static_cast<const char16_t *>(text));
}

// A text goes in as the UTF-8 the database keeps, written into bytes, which then must live
// as long as the binding: that spares SQLite a translation and a copy. One with a half of a
// surrogate pair goes in as UTF-16, as SQLite translates a half standing alone its own way.
int bindString(sqlite3_stmt *statement, int position, const QString &text, QByteArray *bytes)
{
    const QChar *units = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        if (units[i].isSurrogate())
            return sqlite3_bind_text16(statement, position, units, size * int(sizeof(QChar)),
                                       SQLITE_STATIC);
    }
    bytes->resize(size * 3);
    const char *end = utf8Text::encode(units, size, bytes->data());
    return sqlite3_bind_text(statement, position, bytes->constData(), int(end - bytes->constData()),
                             SQLITE_STATIC);
}

} // namespace

QVariant::Type qGetColumnType(const QString &typeName)
{
    const QString type = typeName.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QVariant::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float") ||
        type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return QVariant::Double;
    if (type == QLatin1String("blob"))
        return QVariant::ByteArray;
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return QVariant::Bool;
    return QVariant::String;
}

QSqlError qMakeError(sqlite3 *access, const QString &text, QSqlError::ErrorType type, int number)
{
    return QSqlError(text, fromUtf16(sqlite3_errmsg16(access)), type,
                     number == -1 ? QString() : QString::number(number));
}

QString _q_escapeIdentifier(const QString &identifier)
{
    if (identifier.isEmpty() || identifier.startsWith(QLatin1Char('"')) ||
        identifier.endsWith(QLatin1Char('"')))
        return identifier;
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    escaped.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return escaped;
}

QSqlIndex qGetTableInfo(QSqlQuery &query, const QString &tableName, bool onlyPrimaryKey)
{
    QString schema;
    QString table = tableName;
    const int dot = tableName.indexOf(QLatin1Char('.'));
    if (dot > -1) {
        schema = tableName.left(dot + 1);
        table = tableName.mid(dot + 1);
    }
    query.exec(QLatin1String("PRAGMA ") + schema + QLatin1String("table_info (") +
               _q_escapeIdentifier(table) + QLatin1Char(')'));
    QSqlIndex index;
    while (query.next()) {
        const bool primaryKey = query.value(5).toInt() != 0;
        if (onlyPrimaryKey && !primaryKey)
            continue;
        const QString typeName = query.value(2).toString().toLower();
        QSqlField field(query.value(1).toString(), qGetColumnType(typeName), tableName);
        // Only "INTEGER PRIMARY KEY" is an alias of the row id; "INT PRIMARY KEY" is not.
        if (primaryKey && typeName == QLatin1String("integer"))
            field.setAutoValue(true);
        field.setRequired(query.value(3).toInt() != 0);
        field.setDefaultValue(query.value(4));
        index.append(field);
    }
    return index;
}

SQLiteResult::SQLiteResult(const SQLiteCipherDriver *driver)
    : SqlCachedResult(driver), m_access(driver->m_access)
{
    driver->m_results.append(this);
}

SQLiteResult::~SQLiteResult()
{
    if (const SQLiteCipherDriver *driver = cipherDriver())
        driver->m_results.removeOne(this);
    finalize();
}

const SQLiteCipherDriver *SQLiteResult::cipherDriver() const
{
    return qobject_cast<const SQLiteCipherDriver *>(driver());
}

QVariant SQLiteResult::handle() const
{
    return QVariant::fromValue(m_stmt);
}

void SQLiteResult::finalize()
{
    if (!m_stmt)
        return;
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void SQLiteResult::detachFromConnection()
{
    finalize();
    m_access = nullptr;
}

bool SQLiteResult::prepare(const QString &query)
{
    const SQLiteCipherDriver *driver = cipherDriver();
    if (!driver || !driver->isOpen() || driver->isOpenError())
        return false;

    finalize();
    m_rowInfo.clear();
    cleanup();
    setSelect(false);
    // The connection may have been closed and opened again since this result was made.
    m_access = driver->m_access;

    const void *tail = nullptr;
    const int rc = sqlite3_prepare16_v2(m_access, query.constData(),
                                        (query.size() + 1) * int(sizeof(QChar)), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        setLastError(
            qMakeError(m_access, tr("Unable to execute statement"), QSqlError::StatementError, rc));
        finalize();
        return false;
    }
    if (tail && !fromUtf16(tail).trimmed().isEmpty()) {
        setLastError(qMakeError(m_access, tr("Unable to execute multiple statements at a time"),
                                QSqlError::StatementError, SQLITE_MISUSE));
        finalize();
        return false;
    }
    return true;
}

bool SQLiteResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool SQLiteResult::exec()
{
    m_bound = boundValues();
    m_skippedStatus = false;
    m_skipRow = false;
    m_rowInfo.clear();
    clearValues();
    // A failed execution must not leave the previous result set to be stepped on.
    setActive(false);
    setLastError(QSqlError());

    const int rc = sqlite3_reset(m_stmt);
    if (rc != SQLITE_OK) {
        setLastError(
            qMakeError(m_access, tr("Unable to reset statement"), QSqlError::StatementError, rc));
        finalize();
        return false;
    }
    if (sqlite3_bind_parameter_count(m_stmt) != m_bound.size()) {
        setLastError(
            QSqlError(tr("Parameter count mismatch"), QString(), QSqlError::StatementError));
        return false;
    }
    if (!bindValues(m_bound))
        return false;

    m_skippedStatus = fetchRow(m_firstRow, 0, true);
    if (lastError().isValid()) {
        setSelect(false);
        setActive(false);
        return false;
    }
    setSelect(!m_rowInfo.isEmpty());
    setActive(true);
    return true;
}

bool SQLiteResult::bindValues(const QVector<QVariant> &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int position = i + 1;
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, position);
        } else {
            switch (value.userType()) {
            case QMetaType::QByteArray: {
                const auto *bytes = static_cast<const QByteArray *>(value.constData());
                rc = sqlite3_bind_blob(m_stmt, position, bytes->constData(), bytes->size(),
                                       SQLITE_STATIC);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_stmt, position, value.toInt());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
                break;
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
                break;
            case QMetaType::QDateTime:
            case QMetaType::QTime: {
                const QString text =
                    value.userType() == QMetaType::QTime
                        ? value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                        : value.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
                rc = sqlite3_bind_text16(m_stmt, position, text.utf16(),
                                         text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString:
                if (m_utf8.size() < values.size())
                    m_utf8.resize(values.size());
                rc = bindString(m_stmt, position, *static_cast<const QString *>(value.constData()),
                                &m_utf8[i]);
                break;
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(m_stmt, position, text.utf16(),
                                         text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            setLastError(qMakeError(m_access, tr("Unable to bind parameters"),
                                    QSqlError::StatementError, rc));
            finalize();
            return false;
        }
    }
    return true;
}

bool SQLiteResult::gotoNext(ValueCache &values, int index)
{
    return fetchRow(values, index, false);
}

bool SQLiteResult::fetchRow(ValueCache &values, int index, bool initialFetch)
{
    if (m_skipRow) {
        // exec already stepped this row.
        m_skipRow = false;
        for (int i = 0; index >= 0 && i < m_firstRow.size(); ++i)
            values[index + i] = m_firstRow.at(i);
        return m_skippedStatus;
    }
    if (initialFetch) {
        m_skipRow = true;
        m_firstRow.clear();
        m_firstRow.resize(m_stmt ? sqlite3_column_count(m_stmt) : 0);
    }
    if (!m_stmt) {
        setLastError(
            QSqlError(tr("Unable to fetch row"), tr("No query"), QSqlError::ConnectionError));
        setAt(QSql::AfterLastRow);
        return false;
    }

    const int rc = sqlite3_step(m_stmt);
    switch (rc) {
    case SQLITE_ROW:
        if (m_rowInfo.isEmpty())
            buildRowInfo(false);
        if (index < 0 && !initialFetch)
            return true;
        for (int i = 0; i < m_rowInfo.count(); ++i)
            values[index + i] = columnValue(i);
        return true;
    case SQLITE_DONE:
        if (m_rowInfo.isEmpty())
            buildRowInfo(true);
        setAt(QSql::AfterLastRow);
        sqlite3_reset(m_stmt);
        return false;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT: {
        // The reset yields the specific code of the failure.
        const int code = sqlite3_reset(m_stmt);
        setLastError(
            qMakeError(m_access, tr("Unable to fetch row"), QSqlError::ConnectionError, code));
        setAt(QSql::AfterLastRow);
        return false;
    }
    default:
        setLastError(
            qMakeError(m_access, tr("Unable to fetch row"), QSqlError::ConnectionError, rc));
        sqlite3_reset(m_stmt);
        setAt(QSql::AfterLastRow);
        return false;
    }
}

QVariant SQLiteResult::columnValue(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            return sqlite3_column_int(m_stmt, column);
        case QSql::LowPrecisionInt64:
            return qint64(sqlite3_column_int64(m_stmt, column));
        default:
            return sqlite3_column_double(m_stmt, column);
        }
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default: {
        const void *text = sqlite3_column_text16(m_stmt, column);
        const int bytes = sqlite3_column_bytes16(m_stmt, column);
        return QString(static_cast<const QChar *>(text), bytes / int(sizeof(QChar)));
    }
    }
}

void SQLiteResult::buildRowInfo(bool emptyResultSet)
{
    const int columns = sqlite3_column_count(m_stmt);
    if (columns <= 0)
        return;
    init(columns);
    for (int i = 0; i < columns; ++i) {
        const QString name = fromUtf16(sqlite3_column_name16(m_stmt, i)).remove(QLatin1Char('"'));
        const QString declared = fromUtf16(sqlite3_column_decltype16(m_stmt, i));
        // The storage class is only defined while the statement is on a row.
        const int storage = emptyResultSet ? -1 : sqlite3_column_type(m_stmt, i);
        QVariant::Type type = QVariant::Invalid;
        if (!declared.isEmpty()) {
            type = qGetColumnType(declared);
        } else {
            switch (storage) {
            case SQLITE_INTEGER:
                type = QVariant::Int;
                break;
            case SQLITE_FLOAT:
                type = QVariant::Double;
                break;
            case SQLITE_BLOB:
                type = QVariant::ByteArray;
                break;
            case SQLITE_TEXT:
                type = QVariant::String;
                break;
            default:
                break;
            }
        }
        QSqlField field(name, type);
        field.setSqlType(storage);
        m_rowInfo.append(field);
    }
}

int SQLiteResult::size()
{
    return -1;
}

int SQLiteResult::numRowsAffected()
{
    return m_access ? sqlite3_changes(m_access) : -1;
}

QVariant SQLiteResult::lastInsertId() const
{
    if (isActive() && m_access) {
        const qint64 id = sqlite3_last_insert_rowid(m_access);
        if (id)
            return id;
    }
    return QVariant();
}

QSqlRecord SQLiteResult::record() const
{
    if (!isActive() || !isSelect())
        return QSqlRecord();
    return m_rowInfo;
}

void SQLiteResult::detachFromResultSet()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
}
