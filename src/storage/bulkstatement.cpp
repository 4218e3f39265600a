#include "storage/bulkstatement.h"

#include "storage/sqlitecipherdriver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace {
QString errorOf(sqlite3 *db)
{
    return QString::fromUtf16(static_cast<const ushort *>(sqlite3_errmsg16(db)));
}

QString errorOf(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}
} // namespace

bulkStatement::bulkStatement(const QSqlDatabase &db, const QString &sql)
{
    if (qobject_cast<SQLiteCipherDriver *>(db.driver()) && db.isOpen())
        m_db = db.driver()->handle().value<sqlite3 *>();
    if (m_db) {
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), (sql.size() + 1) * int(sizeof(QChar)), &m_stmt,
                                 nullptr) != SQLITE_OK) {
            m_error = errorOf(m_db);
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
        return;
    }
    auto query = std::make_unique<QSqlQuery>(db);
    if (query->prepare(sql))
        m_query = std::move(query);
    else
        m_error = errorOf(query->lastError());
}

bulkStatement::~bulkStatement()
{
    sqlite3_finalize(m_stmt);
}

void bulkStatement::bindText(int index, const QChar *text, int size)
{
    // A null pointer would bind NULL instead of the empty text.
    static const QChar none;
    if (size == 0)
        text = &none;
    if (m_stmt)
        sqlite3_bind_text16(m_stmt, index + 1, text, size * int(sizeof(QChar)), SQLITE_STATIC);
    else if (m_query)
        m_query->bindValue(index, QString(text, size));
}

void bulkStatement::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index + 1);
    else if (m_query)
        m_query->bindValue(index, QVariant(QVariant::String));
}

bool bulkStatement::exec()
{
    if (m_stmt) {
        const int step = sqlite3_step(m_stmt);
        const int reset = sqlite3_reset(m_stmt);
        if (step == SQLITE_DONE || step == SQLITE_ROW)
            return true;
        Q_UNUSED(reset)
        m_error = errorOf(m_db);
        return false;
    }
    if (m_query && m_query->exec())
        return true;
    if (m_query)
        m_error = errorOf(m_query->lastError());
    return false;
}
