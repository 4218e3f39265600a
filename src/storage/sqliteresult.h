#pragma once

#include "storage/sqlcachedresult.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>

struct sqlite3;
struct sqlite3_stmt;
class QSqlQuery;
class SQLiteCipherDriver;

// One statement of a "TSQLITE" connection: prepares, binds by position, steps and caches rows.
class SQLiteResult : public SqlCachedResult
{
    Q_DECLARE_TR_FUNCTIONS(SQLiteResult)
    friend class SQLiteCipherDriver;

public:
    explicit SQLiteResult(const SQLiteCipherDriver *driver);
    ~SQLiteResult() override;

    QVariant handle() const override;

protected:
    bool exec() override;
    bool prepare(const QString &query) override;
    bool reset(const QString &query) override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;
    bool gotoNext(ValueCache &values, int index) override;

private:
    const SQLiteCipherDriver *cipherDriver() const;
    bool bindValues(const QVector<QVariant> &values);
    bool fetchRow(ValueCache &values, int index, bool initialFetch);
    QVariant columnValue(int column) const;
    void buildRowInfo(bool emptyResultSet);
    void finalize();
    // The driver closed its connection: the statement is gone and the handle is stale.
    void detachFromConnection();

    sqlite3 *m_access = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_skippedStatus = false;
    bool m_skipRow = false;
    ValueCache m_firstRow;
    QSqlRecord m_rowInfo;
    // Blobs and texts are bound without a copy; this keeps them alive while the statement
    // runs, even when the caller binds new values before stepping on.
    QVector<QVariant> m_bound;
    // The UTF-8 of the texts bound, by position, likewise kept until the next binding.
    QVector<QByteArray> m_utf8;
};

// Value type of a column declared with the given type name.
QVariant::Type qGetColumnType(const QString &typeName);
// An error with SQLite's current message of the connection; no code when number is -1.
QSqlError qMakeError(sqlite3 *access, const QString &text, QSqlError::ErrorType type, int number);
QString _q_escapeIdentifier(const QString &identifier);
// Columns of a table (a "schema." prefix is allowed), or only its primary-key columns.
QSqlIndex qGetTableInfo(QSqlQuery &query, const QString &tableName, bool onlyPrimaryKey = false);
