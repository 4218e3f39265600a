#include "runtime/listanswer.h"

#include "core/str.h"

listAnswer listAnswer::Parse(const QString &part, const QString &code, bool totalsAllowed)
{
    listAnswer answer;
    const QStringList parts = part.split(Str::Sep2());
    if (parts.size() != 5 && !(totalsAllowed && parts.size() == 6))
        return answer;
    if (parts.at(0) != code)
        return answer;
    bool totalOk = false;
    bool filteredOk = false;
    bool pageOk = false;
    answer.total = parts.at(1).toInt(&totalOk);
    answer.filtered = parts.at(2).toInt(&filteredOk);
    answer.page = parts.at(3).toInt(&pageOk);
    if (!totalOk || !filteredOk || !pageOk)
        return listAnswer();
    answer.code = parts.at(0);
    answer.rows = parts.at(4).split(Str::Sep3(), Qt::SkipEmptyParts);
    answer.totals = parts.value(5);
    answer.valid = true;
    return answer;
}

QStringList listAnswer::Cells(const QString &row)
{
    return row.split(Str::Sep4());
}
