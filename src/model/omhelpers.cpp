#include "model/omhelpers.h"

#include "core/str.h"
#include "core/str2.h"

#include <QStringList>

QString omHelpers::DecodedIfBase64(const QString &text)
{
    return Str2::IsBase64(text) ? Str2::FromBase64(text) : text;
}

QString omHelpers::JoinInts(const QList<int> &list)
{
    QStringList parts;
    parts.reserve(list.size());
    for (const int value : list)
        parts.append(QString::number(value));
    return parts.join(Str::Comma());
}

QList<int> omHelpers::SplitInts(const QString &text, bool distinct)
{
    QStringList parts = text.split(Str::Comma(), Qt::SkipEmptyParts);
    if (distinct)
        parts.removeDuplicates();
    QList<int> result;
    for (const QString &part : qAsConst(parts)) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (ok)
            result.append(value);
    }
    return result;
}

QString omHelpers::UserReference(QString fieldName)
{
    if (fieldName.startsWith(QLatin1Char('['))) {
        fieldName.remove(QLatin1Char('['));
        fieldName.remove(QLatin1Char(']'));
    }
    return QStringLiteral("[~User.%1]").arg(fieldName);
}
