#include "runtime/formpagerequest.h"

#include "core/str.h"
#include "runtime/listrequest.h"

#include <QStringList>

namespace {
QString tableOf(int objId)
{
    return QStringLiteral("t%1").arg(objId);
}
} // namespace

QString formPageRequest::ListPage(int objId, const QString &columns, const QString &filter,
                                  const QString &paging, const QString &sort,
                                  const QString &totals)
{
    return listRequest::ListPart(objId, tableOf(objId), columns, filter, paging, sort) +
           Str::Sep2() + totals;
}

QString formPageRequest::TablePage(int objId, const QString &columns, const QString &filter,
                                   const QString &sort, const QString &rowObject,
                                   const QString &totals)
{
    return QStringList{QString::number(objId),
                       QStringLiteral("T"),
                       tableOf(objId),
                       columns,
                       filter,
                       sort,
                       rowObject,
                       totals}
        .join(Str::Sep2());
}

QString formPageRequest::RowObjectItem(int objId, int firstFieldId, bool ascending)
{
    if (objId < 0 || firstFieldId < 0)
        return QString();
    return QStringList{QString::number(objId), QString::number(firstFieldId),
                       ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")}
        .join(Str::Colon());
}

QString formPageRequest::Detail(int objId, const QString &recId, const QStringList &items)
{
    return QStringList{QString::number(objId), QStringLiteral("D"), recId, items.join(Str::Sep3())}
        .join(Str::Sep2());
}
