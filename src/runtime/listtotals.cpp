#include "runtime/listtotals.h"

#include "core/str.h"
#include "model/omcalcfield.h"
#include "model/omnumberfield.h"

int listTotals::Decimals(const omField *field)
{
    if (const auto *number = dynamic_cast<const omNumberField *>(field))
        return number->decimals;
    if (const auto *calc = dynamic_cast<const omCalcField *>(field))
        return calc->decimals;
    return 0;
}

QString listTotals::Suffix(const omField *field)
{
    if (const auto *number = dynamic_cast<const omNumberField *>(field))
        return number->suffix;
    if (const auto *calc = dynamic_cast<const omCalcField *>(field))
        return calc->suffix;
    return QString();
}

QList<listTotals::Item> listTotals::RequestOrder(const QList<Item> &items)
{
    QList<Item> ordered;
    for (const Item &item : items) {
        if (!item.asRow)
            ordered << item;
    }
    for (const Item &item : items) {
        if (item.asRow)
            ordered << item;
    }
    return ordered;
}

QString listTotals::Request(const QList<Item> &items)
{
    QStringList parts;
    const QList<Item> ordered = RequestOrder(items);
    for (const Item &item : ordered)
        parts << QStringLiteral("%1:%2").arg(item.fieldId).arg(item.decimals);
    return parts.join(Str::Sep3());
}

QStringList listTotals::Split(const QString &answer)
{
    return answer.isEmpty() ? QStringList() : answer.split(Str::Comma());
}

QString listTotals::Format(const QString &value, int decimals)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return QString();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return value;
    return QString::number(number, 'f', qMax(0, decimals));
}
