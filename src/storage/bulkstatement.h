#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <vector>

class QSqlQuery;
class QVariant;
struct sqlite3;
struct sqlite3_stmt;

// One statement run many times with new values, as an import writes its records or an export
// reads them. On the project's own driver it runs through the connection's handle, without the
// per-call cost of the generic query layer; on any other driver through QSqlQuery. Values are
// always bound.
class bulkStatement
{
public:
    bulkStatement(const QSqlDatabase &db, const QString &sql);
    ~bulkStatement();
    bulkStatement(const bulkStatement &) = delete;
    bulkStatement &operator=(const bulkStatement &) = delete;

    // False when the statement could not be prepared; error() says why.
    bool isValid() const { return m_stmt || m_query; }
    // Binds a text to the parameter of that index (from 0).
    void bindText(int index, const QChar *text, int size);
    // Binds a text of well-formed UTF-8, not copied: the bytes must stay until exec().
    void bindUtf8(int index, const char *text, int size);
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    // Runs the statement with the values bound and makes it ready for the next ones.
    bool exec();
    // Runs a query with the values bound, or goes on to its next row; false after the last
    // row, or on a failure (error() is then not empty). After the last row the statement is
    // ready for the next values.
    bool next();
    // A column of the current row as text, as QSqlQuery::value gives it; null for no value.
    QString text(int column) const;
    // The same text appended in UTF-8, without making a QString of it where it can.
    void appendText(int column, QByteArray *utf8) const;
    // The column's text read as a whole number, as QString::toLongLong reads it; 0 for none.
    qint64 integer(int column) const;
    // How a column of the current row is stored, numbered as the database numbers its types.
    enum valueType { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
    valueType type(int column) const;
    // The column read as a floating-point number, as the database converts it.
    double real(int column) const;
    // Binds a value of any kind: whole numbers as numbers, anything else as text.
    void bindValue(int index, const QVariant &value);
    // The database's own words for the last failure.
    QString error() const { return m_error; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::unique_ptr<QSqlQuery> m_query;
    // The texts bound, in the database's own encoding, kept until the next ones.
    std::vector<QByteArray> m_texts;
    bool m_running = false;
    QString m_error;
};
