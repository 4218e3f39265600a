#include "structure/newobjecttable.h"

#include "model/omobject.h"
#include "storage/db.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace {
QString tableOf(int id)
{
    return QStringLiteral("t%1").arg(id);
}

bool listed(const QStringList &names, const QString &table)
{
    return names.contains(table, Qt::CaseInsensitive);
}

// A table that cannot be read counts as holding records.
bool usable(QSqlDatabase &db, const QStringList &all, const QStringList &tables,
            const QString &table)
{
    if (!listed(all, table))
        return true;
    if (!listed(tables, table))
        return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)) && !query.next();
}

QString inUse(const QString &table)
{
    return QStringLiteral("Create table error: table %1 is in use.").arg(table);
}
} // namespace

int newObjectTable::UsableId(QSqlDatabase &db, int from)
{
    const QStringList all = db.tables(QSql::AllTables);
    const QStringList tables = db.tables(QSql::Tables);
    int id = from;
    while (!usable(db, all, tables, tableOf(id)))
        ++id;
    return id;
}

QString newObjectTable::Create(QSqlDatabase *db, const omObject &object)
{
    const QStringList all = db->tables(QSql::AllTables);
    if (!usable(*db, all, db->tables(QSql::Tables), tableOf(object.id)))
        return inUse(tableOf(object.id));
    const bool existed = listed(all, tableOf(object.id));
    QString error = DB::CreateTableWithPK(db, object.id);
    if (error.isEmpty() && !object.fields.isEmpty()) {
        // An object whose columns are missing would break every later read of its table.
        error = DB::AddColumns(db, &object);
        if (!error.isEmpty() && !existed)
            DB::DeleteTable(db, omObject::TableName(&object));
    }
    return error;
}

QString newObjectTable::CreateLink(QSqlDatabase *db, int first, int second)
{
    const int low = qMin(first, second);
    const int high = qMax(first, second);
    const QString table = QStringLiteral("t%1_%2").arg(low).arg(high);
    if (!usable(*db, db->tables(QSql::AllTables), db->tables(QSql::Tables), table))
        return inUse(table);
    return DB::CreateTable(db, low, high);
}
