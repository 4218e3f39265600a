#include "structure/olderformulanames.h"

#include "core/textdecoder.h"
#include "formulas/usefulfunctions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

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
    for (const QString &line : textDecoder::ReadLines(device, nullptr)) {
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
    // Each renamed name: where it starts, its length, the new name.
    struct Rename
    {
        int at;
        int length;
        QString name;
    };
    QList<Rename> renames;
    auto newName = [&table](const QStringRef &name) -> const QString * {
        for (const auto &pair : table) {
            if (name == bare(pair.first))
                return &pair.second;
        }
        return nullptr;
    };
    const QList<QPair<int, int>> spans = usefulFunctions::ItemSpans(formula);
    // A function item "[name(argument)]".
    for (const auto &span : spans) {
        const QStringRef item = formula.midRef(span.first, span.second);
        const int open = item.indexOf(QLatin1Char('('));
        if (open < 0 || item.lastIndexOf(QLatin1Char(')')) < open)
            continue;
        if (const QString *renamed = newName(item.left(open)))
            renames.append({span.first, open, bare(*renamed).toString()});
    }
    // A call around a field reference outside the items, "name([field])", as older composite
    // formulas wrote them, and each call around such a call, "name(name([field]))"; any other
    // text outside the items ("month(s)") is the user's.
    auto insideItem = [&spans](int at) {
        return std::any_of(spans.cbegin(), spans.cend(), [at](const QPair<int, int> &span) {
            return at >= span.first && at < span.first + span.second;
        });
    };
    auto nameStart = [&formula](int open) {
        int start = open;
        while (start > 0 && (formula.at(start - 1).isLetterOrNumber() ||
                             formula.at(start - 1) == QLatin1Char('_')))
            --start;
        return start;
    };
    for (int at = formula.indexOf(QLatin1String("([")); at >= 0;
         at = formula.indexOf(QLatin1String("(["), at + 1)) {
        // From the innermost call outwards, while a call's "(" follows the name of another.
        for (int open = at; !insideItem(open);) {
            const int start = nameStart(open);
            if (start == open || insideItem(start))
                break;
            if (const QString *renamed = newName(formula.midRef(start, open - start)))
                renames.append({start, open - start, bare(*renamed).toString()});
            if (start == 0 || formula.at(start - 1) != QLatin1Char('('))
                break;
            open = start - 1;
        }
    }
    // From the last name back, so that a longer or shorter name leaves the earlier places as
    // they are.
    std::sort(renames.begin(), renames.end(),
              [](const Rename &a, const Rename &b) { return a.at > b.at; });
    QString text = formula;
    for (const Rename &rename : qAsConst(renames))
        text.replace(rename.at, rename.length, rename.name);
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
