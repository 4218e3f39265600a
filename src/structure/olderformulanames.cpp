#include "structure/olderformulanames.h"

#include "formulas/usefulfunctions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

namespace {
// A name of the table without its "(" (a pair without one names the function all the same).
QStringRef bare(const QString &name)
{
    return name.endsWith(QLatin1Char('(')) ? name.leftRef(name.size() - 1) : name.leftRef(-1);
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
    const QList<QPair<int, int>> spans = usefulFunctions::ItemSpans(formula);
    // From the last item back, so that a longer or shorter name leaves the earlier spans in place.
    for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
        const QStringRef item = formula.midRef(span->first, span->second);
        const int open = item.indexOf(QLatin1Char('('));
        if (open < 0 || item.lastIndexOf(QLatin1Char(')')) < open)
            continue;
        const QStringRef name = item.left(open);
        for (const auto &pair : table) {
            if (name == bare(pair.first)) {
                text.replace(span->first, open, bare(pair.second).toString());
                break;
            }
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
