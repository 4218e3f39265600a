#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// One statement run many times with new values, as an import writes its records. On the
// project's own driver it runs through the connection's handle, without the per-call cost of
// the generic query layer; on any other driver through QSqlQuery. Values are always bound.
class bulkStatement
{
public:
    bulkStatement(const QSqlDatabase &db, const QString &sql);
    ~bulkStatement();
    bulkStatement(const bulkStatement &) = delete;
    bulkStatement &operator=(const bulkStatement &) = delete;

    // False when the statement could not be prepared; error() says why.
    bool isValid() const { return m_stmt || m_query; }
    // Binds a text to the parameter of that index (from 0). The characters are not copied:
    // they must stay in place until exec() returns.
    void bindText(int index, const QChar *text, int size);
    void bindNull(int index);
    // Runs the statement with the values bound and makes it ready for the next ones.
    bool exec();
    // The database's own words for the last failure.
    QString error() const { return m_error; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::unique_ptr<QSqlQuery> m_query;
    QString m_error;
};
