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

bool listed(const QStringList &names, int id)
{
    return names.contains(tableOf(id), Qt::CaseInsensitive);
}

// A table that cannot be read counts as holding records.
bool usable(QSqlDatabase &db, const QStringList &all, const QStringList &tables, int id)
{
    if (!listed(all, id))
        return true;
    if (!listed(tables, id))
        return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tableOf(id))) && !query.next();
}
} // namespace

int newObjectTable::UsableId(QSqlDatabase &db, int from)
{
    const QStringList all = db.tables(QSql::AllTables);
    const QStringList tables = db.tables(QSql::Tables);
    int id = from;
    while (!usable(db, all, tables, id))
        ++id;
    return id;
}

QString newObjectTable::Create(QSqlDatabase *db, const omObject &object)
{
    const QStringList all = db->tables(QSql::AllTables);
    if (!usable(*db, all, db->tables(QSql::Tables), object.id))
        return QStringLiteral("Create table error: table %1 is in use.").arg(tableOf(object.id));
    const bool existed = listed(all, object.id);
    QString error = DB::CreateTableWithPK(db, object.id);
    if (error.isEmpty() && !object.fields.isEmpty()) {
        // An object whose columns are missing would break every later read of its table.
        error = DB::AddColumns(db, &object);
        if (!error.isEmpty() && !existed)
            DB::DeleteTable(db, omObject::TableName(&object));
    }
    return error;
}
