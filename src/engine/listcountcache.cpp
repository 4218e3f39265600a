#include "engine/listcountcache.h"

#include "engine/sqlclause.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Enough for the lists of every window at once; past it the oldest go with the rest.
constexpr int MostCounts = 256;

// Where the database stands for this connection; empty when it cannot be read.
QString databaseStamp(const QSqlDatabase &db)
{
    QString stamp = db.connectionName();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    for (const char *statement :
         {"SELECT total_changes()", "PRAGMA data_version", "PRAGMA schema_version"}) {
        if (!query.exec(QLatin1String(statement)) || !query.next())
            return QString();
        stamp += QLatin1Char('|') + query.value(0).toString();
    }
    return stamp;
}

QString countKey(const QString &table, const sqlClause &where)
{
    QString key = table + QChar(0x1f) + where.text;
    for (const QVariant &value : where.values) {
        key += QChar(0x1f) + QString::number(value.userType()) + QChar(0x1e) +
               (value.isNull() ? QStringLiteral("NULL") : value.toString());
    }
    return key;
}
} // namespace

bool listCountCache::follow(const QSqlDatabase &db)
{
    const QString stamp = databaseStamp(db);
    if (stamp.isEmpty() || stamp != m_stamp) {
        m_counts.clear();
        m_stamp = stamp;
    }
    return !stamp.isEmpty();
}

std::optional<int> listCountCache::kept(const QSqlDatabase &db, const QString &table,
                                        const sqlClause &where)
{
    if (!follow(db))
        return std::nullopt;
    const auto found = m_counts.constFind(countKey(table, where));
    return found == m_counts.constEnd() ? std::nullopt : std::optional<int>(found.value());
}

void listCountCache::keep(const QSqlDatabase &db, const QString &table, const sqlClause &where,
                          int count)
{
    if (!follow(db))
        return;
    if (m_counts.size() >= MostCounts)
        m_counts.clear();
    m_counts.insert(countKey(table, where), count);
}

bool listCountCache::count(const QSqlDatabase &db, const QString &table, const sqlClause &where,
                           int *count)
{
    if (const std::optional<int> known = kept(db, table, where)) {
        *count = *known;
        return true;
    }
    sqlClause select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    select += where;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Without a condition there is nothing to bind.
    const bool ran =
        where.isEmpty() ? query.exec(select.text) : select.prepare(query) && query.exec();
    if (!ran || !query.next())
        return false;
    *count = query.value(0).toInt();
    keep(db, table, where, *count);
    return true;
}
