#include "structure/olderformulanames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

namespace {
bool namePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QJsonValue rewriteValue(const QJsonValue &value, const olderFormulaNames::Table &table);

QJsonArray rewriteArray(const QJsonArray &array, const olderFormulaNames::Table &table)
{
    QJsonArray result;
    for (const QJsonValue &item : array)
        result.append(rewriteValue(item, table));
    return result;
}

QJsonValue rewriteValue(const QJsonValue &value, const olderFormulaNames::Table &table)
{
    if (value.isObject())
        return olderFormulaNames::RewriteElement(value.toObject(), table);
    if (value.isArray())
        return rewriteArray(value.toArray(), table);
    return value;
}
} // namespace

const olderFormulaNames::Table &olderFormulaNames::Shipped()
{
    static const Table table = [] {
        QFile file(QStringLiteral(":/lang/lang/reverse.lng"));
        return file.open(QIODevice::ReadOnly) ? Read(&file) : Table();
    }();
    return table;
}

olderFormulaNames::Table olderFormulaNames::Read(QIODevice *device)
{
    Table table;
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    QString line;
    while (stream.readLineInto(&line)) {
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            continue;
        table.append({parts.at(0) + QLatin1Char('('), parts.at(1) + QLatin1Char('(')});
    }
    table.append({QStringLiteral("MonthNumber"), QStringLiteral("Month")});
    return table;
}

QString olderFormulaNames::Rewrite(const QString &formula, const Table &table)
{
    QString text = formula;
    for (const auto &pair : table) {
        const QString &old = pair.first;
        const bool openEnded = !old.endsWith(QLatin1Char('('));
        int from = 0;
        while ((from = text.indexOf(old, from)) != -1) {
            const int end = from + old.size();
            const bool alone = (from == 0 || !namePart(text.at(from - 1))) &&
                               (!openEnded || end == text.size() || !namePart(text.at(end)));
            if (!alone) {
                ++from;
                continue;
            }
            text.replace(from, old.size(), pair.second);
            from += pair.second.size();
        }
    }
    return text;
}

QJsonObject olderFormulaNames::RewriteElement(const QJsonObject &element, const Table &table)
{
    QJsonObject result;
    for (auto it = element.constBegin(); it != element.constEnd(); ++it) {
        const bool formula =
            it.key() == QLatin1String("fla") || it.key() == QLatin1String("post_fla");
        if (formula && it.value().isString())
            result.insert(it.key(), Rewrite(it.value().toString(), table));
        else
            result.insert(it.key(), rewriteValue(it.value(), table));
    }
    return result;
}
