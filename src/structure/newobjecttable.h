#pragma once

#include <QString>

class QSqlDatabase;
class omObject;

// The table of a new object or link object. A creation whose structure was never written leaves its
// table behind while the stored next id does not move on; the next new object may take that table
// over while it is empty, but never one that holds records, and never drops it.
class newObjectTable
{
public:
    newObjectTable() = delete;

    // The first id from `from` on whose table ("t" and the id) is missing or an empty table.
    static int UsableId(QSqlDatabase &db, int from);
    // Creates the object's table, or takes over the empty one, with a column per database
    // field. On failure a table made here is dropped again and the error is given.
    static QString Create(QSqlDatabase *db, const omObject &object);
    // The same for the table of a new link object between two objects ("t", the smaller id,
    // "_" and the larger id): a view or a table with rows of that name is never adopted.
    static QString CreateLink(QSqlDatabase *db, int first, int second);
};
