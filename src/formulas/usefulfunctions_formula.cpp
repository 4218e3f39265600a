#include "formulas/textfunc.h"
#include "formulas/usefulfunctions.h"

namespace {

// The items' texts, without duplicates.
QStringList formulaItems(const QString &formula)
{
    QStringList items;
    const QList<QPair<int, int>> spans = usefulFunctions::ItemSpans(formula);
    for (const auto &span : spans)
        items << formula.mid(span.first, span.second);
    items.removeDuplicates();
    return items;
}

QString between(const QString &text, int open, int close)
{
    return close > open ? text.mid(open + 1, close - open - 1) : QString();
}

} // namespace

QList<QPair<int, int>> usefulFunctions::ItemSpans(const QString &formula)
{
    QList<QPair<int, int>> spans;
    int from = 0;
    while (true) {
        const int open = formula.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const int close = formula.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            break;
        spans.append({open + 1, close - open - 1});
        from = close + 1;
    }
    return spans;
}

QStringList usefulFunctions::GetFieldsList(const QString &formula, bool withBranches) const
{
    QStringList names;
    for (const QString &item : formulaItems(formula)) {
        const int open = item.indexOf(QLatin1Char('('));
        if (open < 0) {
            names << item;
            continue;
        }
        const int close = item.lastIndexOf(QLatin1Char(')'));
        if (close < open)
            continue;
        if (item.startsWith(QLatin1String("String(")) || item.startsWith(TextFunc::Image())) {
            int comparison = -1;
            for (const QChar sign : {QLatin1Char('='), QLatin1Char('>'), QLatin1Char('<')}) {
                const int at = item.indexOf(sign);
                if (at >= 0 && (comparison < 0 || at < comparison))
                    comparison = at;
            }
            if (comparison < 0) {
                names << between(item, open, close);
                continue;
            }
            names << between(item, open, comparison);
            const int question = item.indexOf(QLatin1Char('?'));
            const int colon = item.indexOf(QLatin1Char(':'));
            if (withBranches && question >= 0 && colon >= 0)
                names << between(item, question, colon) << between(item, colon, close);
        } else if (item.startsWith(QLatin1String("Fill(")) ||
                   item.startsWith(QLatin1String("Week("), Qt::CaseInsensitive)) {
            const int comma = item.lastIndexOf(QLatin1Char(','));
            if (comma > open)
                names << between(item, open, comma);
        } else if (item.startsWith(QLatin1String("Split("))) {
            const int separator = item.indexOf(QLatin1String(",\""));
            if (separator > open)
                names << between(item, open, separator);
        } else {
            names << between(item, open, close);
        }
    }
    names.removeDuplicates();
    return names;
}

QStringList usefulFunctions::GetFunctionsList(const QString &formula) const
{
    static const QStringList documentFunctions = {
        QStringLiteral("Image("), QStringLiteral("Barcode("), QStringLiteral("Code128("),
        QStringLiteral("Code25(")};
    QStringList functions;
    for (const QString &item : formulaItems(formula)) {
        if (!item.contains(QLatin1Char('(')) || !item.contains(QLatin1Char(')')) ||
            item.startsWith(QLatin1String("QR("), Qt::CaseInsensitive))
            continue;
        bool document = false;
        for (const QString &name : documentFunctions)
            document = document || item.startsWith(name);
        if (!document)
            functions << item;
    }
    functions.removeDuplicates();
    return functions;
}
