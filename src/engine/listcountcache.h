#pragma once

#include <QHash>
#include <QString>

#include <optional>

class QSqlDatabase;
class sqlClause;

// Record counts of lists, kept per table and condition while the database stays as it was:
// a commit of another connection moves the connection's data version, a write of its own moves
// its count of changes, and a change of tables moves the schema version. Paging through one
// filtered list then counts its records once.
class listCountCache
{
public:
    // The records of the table that meet the condition (all without one); false when they
    // cannot be counted.
    bool count(const QSqlDatabase &db, const QString &table, const sqlClause &where, int *count);
    // The count kept for the condition, when the database has not changed since.
    std::optional<int> kept(const QSqlDatabase &db, const QString &table, const sqlClause &where);
    // Keeps a count found another way, such as by reading every id the condition passes.
    void keep(const QSqlDatabase &db, const QString &table, const sqlClause &where, int count);

private:
    // Forgets every count when the database has changed; false when where it stands cannot be
    // read, and nothing can be kept.
    bool follow(const QSqlDatabase &db);

    QString m_stamp;
    QHash<QString, int> m_counts;
};
