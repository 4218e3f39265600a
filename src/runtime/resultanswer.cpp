#include "runtime/resultanswer.h"

#include "core/str.h"
#include "runtime/listtotals.h"

resultAnswer resultAnswer::Parse(const QString &answer)
{
    resultAnswer parsed;
    const QStringList parts = answer.split(Str::Sep2());
    if (parts.size() == 1) {
        if (!parts.first().isEmpty()) {
            parsed.kind = Message;
            parsed.message = parts.first();
        }
        return parsed;
    }
    if (parts.size() != 7)
        return parsed;
    bool totalOk = false;
    bool filteredOk = false;
    bool pageOk = false;
    parsed.total = parts.at(0).toInt(&totalOk);
    parsed.filtered = parts.at(1).toInt(&filteredOk);
    parsed.page = parts.at(2).toInt(&pageOk);
    if (!totalOk || !filteredOk || !pageOk)
        return resultAnswer();
    parsed.kind = Page;
    parsed.rows = parts.at(3).split(Str::Sep3(), Qt::SkipEmptyParts);
    parsed.usualTotals = listTotals::Split(parts.at(4));
    parsed.resultTotals = listTotals::Split(parts.at(5));
    parsed.postTotals = listTotals::Split(parts.at(6));
    return parsed;
}
