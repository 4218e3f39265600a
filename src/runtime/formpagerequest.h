#pragma once

#include <QString>
#include <QStringList>

// The page requests of a list form (code 4): the list page with its totals list, the
// date-table page with its row-object item, and the detail of the current record.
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
    // Object id, "D", the record (empty: the page's current one) and the detail panel's
    // items joined by "||:", all joined by "||;".
    static QString Detail(int objId, const QString &recId, const QStringList &items);
    // The row-object item: linked object id, its first field and the direction, joined by
    // ":"; empty without a linked object or first field.
    static QString RowObjectItem(int objId, int firstFieldId, bool ascending);
};
