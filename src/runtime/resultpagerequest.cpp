#include "runtime/resultpagerequest.h"

#include "core/str.h"

QString resultPageRequest::Page(const Parts &parts, bool postConditions,
                                const QStringList &operandColumns, const QStringList &operandNames)
{
    QStringList columns{QString::number(parts.objId) + Str::Sep5() + QStringLiteral("0")};
    columns << parts.columns;
    if (postConditions)
        columns << operandColumns;
    QStringList fields{QString::number(parts.objId), QString::number(parts.formId),
                       columns.join(Str::Sep3())};
    if (postConditions)
        fields << operandNames.join(Str::Sep3());
    fields << parts.columnKeys.join(Str::Sep3()) << parts.filter << parts.paging << parts.sort
           << parts.totals << parts.condDate << parts.condPeriod;
    return fields.join(Str::Sep2());
}
