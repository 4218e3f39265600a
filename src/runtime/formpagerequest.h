#pragma once

#include <QString>

// The page requests of a list form (code 4): the list page with its totals list and the
// date-table page with its row-object item.
class formPageRequest
{
public:
    // Object id, "L", table, columns, filter, paging, sort and totals joined by "||;".
    static QString ListPage(int objId, const QString &columns, const QString &filter,
                            const QString &paging, const QString &sort, const QString &totals);
    // Object id, "T", table, columns, filter, sort, row object and totals joined by "||;".
    static QString TablePage(int objId, const QString &columns, const QString &filter,
                             const QString &sort, const QString &rowObject,
                             const QString &totals);
    // The row-object item: linked object id, its first field and the direction, joined by
    // ":"; empty without a linked object or first field.
    static QString RowObjectItem(int objId, int firstFieldId, bool ascending);
};
