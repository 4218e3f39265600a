#include "structure/initialrecordanswer.h"

#include "core/str.h"

#include <algorithm>

QHash<int, QString> initialRecordAnswer::Values(const QStringList &items)
{
    QHash<int, QString> values;
    for (const QString &item : items) {
        const QStringList parts = item.split(Str::Sep4());
        if (parts.size() != 2)
            continue;
        bool number = false;
        const int fid = parts.first().toInt(&number);
        // Only plain decimal digits name a field: no sign, blanks or other bases.
        if (!number || parts.first().isEmpty() ||
            std::any_of(parts.first().cbegin(), parts.first().cend(),
                        [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); }))
            continue;
        values.insert(fid, parts.last());
    }
    return values;
}
