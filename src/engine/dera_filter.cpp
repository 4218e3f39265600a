// The filter string and the sort string turned into SQL: conditions with bound values, and the
// joins and order that sorting through object links needs.
#include "engine/dera.h"

#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

namespace {
constexpr int PositionKey = 100;
constexpr int IdListKey = 102;
constexpr int SortKeyParts = 3;
constexpr int LinkedSortKeyParts = 5;
constexpr int FieldLinkStepParts = 5;

QString fieldLinkStepSeparator()
{
    return QStringLiteral("||*");
}

QString fieldLinkPartSeparator()
{
    return QStringLiteral("||^");
}

// "( %1 )" around the records whose link is empty: never set, or set to no record.
sqlClause emptyLinkCondition(const QString &table, int fieldId)
{
    const QString name = sqlClause::Column(table, fieldId);
    return sqlClause(QStringLiteral("(%1 == \"-1\") OR (%1 IS NULL)").arg(name));
}

// A text pattern: contains the text, or begins with it when the text ends with "*". The
// user's "%" and "_" stay wildcards.
QString likePattern(const QString &text)
{
    if (text.endsWith(QLatin1Char('*')))
        return text.left(text.size() - 1) + QLatin1Char('%');
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// One half of a number filter: an operator from the fixed list followed by a number.
bool numberCondition(const QString &half, const QString &name, sqlClause *condition)
{
    static const QStringList operators = {
        QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("!="), QStringLiteral("<>"),
        QStringLiteral("=="), QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral("="),
    };
    for (const QString &op : operators) {
        if (!half.startsWith(op))
            continue;
        bool ok = false;
        const double number = half.mid(op.size()).trimmed().toDouble(&ok);
        if (!ok)
            return false;
        *condition = sqlClause(QStringLiteral("%1 %2 ?").arg(name, op), {number});
        return true;
    }
    return false;
}

void appendJoined(sqlClause *target, const sqlClause &part, const QString &joiner)
{
    if (part.isEmpty())
        return;
    if (!target->isEmpty())
        target->text += joiner;
    *target += part;
}
} // namespace

bool Dera::processFilters(const QString &filter, int *positionFlag, int *positionRecordId,
                          const QString &table, sqlClause *condition) const
{
    *condition = sqlClause();
    const omObject *object = tableObject(table);
    if (!object)
        return false;
    const QStringList items = filter.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList keyValue = item.split(Str::Sep4());
        if (keyValue.size() != 2)
            continue;
        const QStringList value = keyValue.at(1).split(Str::Sep5());
        if (value.size() != 2)
            continue;
        const QStringList key = keyValue.at(0).split(Str::Sep5());
        const int type = key.at(0).toInt();
        const int subtype = key.size() > 1 ? key.at(1).toInt() : 0;
        const QString &target = value.at(0);
        const QString &text = value.at(1);

        if (type == PositionKey) {
            *positionFlag = 0;
            *positionRecordId = target.toInt();
            continue;
        }
        sqlClause part;
        if (type == IdListKey) {
            // Ids are written as numbers the engine prints itself: a list longer than the
            // number of parameters a statement can bind must still work.
            QStringList ids;
            const QStringList pieces = target.split(Str::Comma(), Qt::SkipEmptyParts);
            for (const QString &piece : pieces) {
                bool ok = false;
                const qlonglong id = piece.toLongLong(&ok);
                if (!ok)
                    return false;
                ids << QString::number(id);
            }
            part.text = QStringLiteral(" %1 IN (%2)")
                            .arg(sqlClause::Column(table, 0), ids.join(Str::Comma()));
        } else if (type == Enums::FT_FieldLink) {
            if (!getFilterStatement(Enums::FT_FieldLink, -1, text, table, &part))
                return false;
        } else {
            bool ok = false;
            const int fieldId = target.toInt(&ok);
            if (!ok || !isColumn(object, fieldId))
                return false;
            if (type == Enums::FT_String && subtype == Enums::ST_Tags) {
                sqlClause tags;
                const QStringList pieces = text.split(Str::Comma(), Qt::SkipEmptyParts);
                for (const QString &tag : pieces) {
                    sqlClause one;
                    getFilterStatement(Enums::FT_String, fieldId, tag, table, &one);
                    appendJoined(&tags, one, QStringLiteral(" OR "));
                }
                if (!tags.isEmpty())
                    part = sqlClause(QStringLiteral("( %1 )").arg(tags.text), tags.values);
            } else if (type == Enums::FT_Object && text == QLatin1String("-1")) {
                const sqlClause empty = emptyLinkCondition(table, fieldId);
                part.text = QStringLiteral("( %1 )").arg(empty.text);
            } else if (!getFilterStatement(Enums::FieldType(type), fieldId, text, table, &part)) {
                return false;
            }
        }
        appendJoined(condition, part, QStringLiteral(" AND "));
    }
    return true;
}

bool Dera::getFilterStatement(Enums::FieldType type, int fieldId, const QString &value,
                              const QString &table, sqlClause *condition) const
{
    *condition = sqlClause();
    const QString name = sqlClause::Column(table, fieldId);
    switch (type) {
    case Enums::FT_Number:
    case Enums::FT_Calculation: {
        const QStringList halves = value.split(Str::Semicolon());
        if (halves.size() != 2)
            return true;
        for (const QString &half : halves) {
            if (half.isEmpty())
                continue;
            sqlClause one;
            if (!numberCondition(half, name, &one))
                return false;
            appendJoined(condition, one, QStringLiteral(" AND "));
        }
        return true;
    }
    case Enums::FT_Date: {
        const QStringList days = value.split(Str::Semicolon());
        if (days.size() < 2)
            return true;
        const QString comparisons[] = {QStringLiteral(">="), QStringLiteral("<=")};
        for (int i = 0; i < 2; ++i) {
            if (days.at(i).isEmpty())
                continue;
            bool ok = false;
            const qlonglong day = days.at(i).toLongLong(&ok);
            if (!ok)
                return false;
            appendJoined(condition,
                         sqlClause(QStringLiteral("%1 %2 ?").arg(name, comparisons[i]), {day}),
                         QStringLiteral(" AND "));
        }
        return true;
    }
    case Enums::FT_Switch:
    case Enums::FT_Object:
        *condition = sqlClause(QStringLiteral("%1 == ?").arg(name), {value});
        return true;
    case Enums::FT_Combination: {
        const QStringList modeItems = value.split(Str::Sep6());
        if (modeItems.size() != 2)
            return true;
        const QString joiner = modeItems.at(0) == QLatin1String("0") ? QStringLiteral(" OR ")
                                                                     : QStringLiteral(" AND ");
        sqlClause items;
        const QStringList pieces = modeItems.at(1).split(QStringLiteral("##"), Qt::SkipEmptyParts);
        for (QString item : pieces) {
            if (!item.startsWith(QLatin1Char('#')))
                item.prepend(QLatin1Char('#'));
            if (!item.endsWith(QLatin1Char('#')))
                item.append(QLatin1Char('#'));
            appendJoined(&items,
                         sqlClause(QStringLiteral("%1 LIKE ?").arg(name),
                                   {QLatin1Char('%') + item + QLatin1Char('%')}),
                         joiner);
        }
        if (!items.isEmpty())
            *condition = sqlClause(QStringLiteral("(%1)").arg(items.text), items.values);
        return true;
    }
    case Enums::FT_FieldLink:
        return fieldLinkStatement(value, table, condition);
    case Enums::FT_String:
    case Enums::FT_Composite:
        *condition = sqlClause(QStringLiteral("UPPER(%1) LIKE ?").arg(name), {likePattern(value)});
        return true;
    default:
        *condition = sqlClause(QStringLiteral("%1 LIKE ?").arg(name), {likePattern(value)});
        return true;
    }
}

// A chain of links to a field of a further object: nested selections of record ids, the
// innermost comparing the last object's field with the value.
bool Dera::fieldLinkStatement(const QString &value, const QString &table,
                              sqlClause *condition) const
{
    const QStringList steps = value.split(fieldLinkStepSeparator(), Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return true;
    QStringList outer;
    QString currentTable = table;
    const omObject *currentObject = tableObject(table);
    for (int i = 0; i < steps.size(); ++i) {
        const QStringList parts = steps.at(i).split(fieldLinkPartSeparator());
        if (parts.size() != FieldLinkStepParts)
            return false;
        bool ok = false;
        const int linkFieldId = parts.at(0).toInt(&ok);
        if (!ok || !isColumn(currentObject, linkFieldId))
            return false;
        const omObject *linked = listObject(parts.at(1));
        if (!linked)
            return false;
        const QString linkedTable = omObject::TableName(linked);
        const QString link = sqlClause::Column(currentTable, linkFieldId);
        if (i + 1 < steps.size()) {
            outer << QStringLiteral("%1 IN (SELECT f0 FROM %2 WHERE ").arg(link, linkedTable);
            currentTable = linkedTable;
            currentObject = linked;
            continue;
        }
        const int targetFieldId = parts.at(2).toInt(&ok);
        if (!ok || !isColumn(linked, targetFieldId))
            return false;
        const int targetType = parts.at(3).toInt(&ok);
        if (!ok)
            return false;
        const QString &text = parts.at(4);
        if (targetType == Enums::FT_Object && text == QLatin1String("-1")) {
            *condition = emptyLinkCondition(currentTable, linkFieldId);
            if (steps.size() == 1)
                condition->text = QStringLiteral("( %1 )").arg(condition->text);
        } else {
            sqlClause target;
            if (!getFilterStatement(Enums::FieldType(targetType), targetFieldId, text, linkedTable,
                                    &target))
                return false;
            *condition = sqlClause(QStringLiteral("%1 IN (SELECT f0 FROM %2 WHERE %3)")
                                       .arg(link, linkedTable, target.text),
                                   target.values);
        }
    }
    condition->text =
        outer.join(QString()) + condition->text + QString(outer.size(), QLatin1Char(')'));
    return true;
}

bool Dera::getWhereOrderByStr(const QString &table, const QString &sort, const sqlClause &where,
                              sqlClause *tail, bool *sorted) const
{
    // Never in the order of an index the query happens to read, such as a link column's.
    *tail = sqlClause(where.text + QStringLiteral(" ORDER BY ") + sqlClause::Column(table, 0),
                      where.values);
    if (sorted)
        *sorted = false;
    if (sort.isEmpty())
        return true;
    const QStringList keys = sort.split(Str::Sep3(), Qt::SkipEmptyParts);
    if (keys.isEmpty() || keys.size() > 2)
        return true;
    const omObject *object = tableObject(table);
    if (!object)
        return false;

    QString joins;
    QStringList terms;
    QString lastDirection;
    for (int i = 0; i < keys.size(); ++i) {
        const QStringList parts = keys.at(i).split(Str::Colon(), Qt::SkipEmptyParts);
        if (parts.size() < SortKeyParts)
            return true;
        const QString collation =
            parts.at(0) == QLatin1String("0") ? QStringLiteral("LOCALE") : QStringLiteral("BINARY");
        bool ok = false;
        const int fieldId = parts.at(1).toInt(&ok);
        if (!ok || !isColumn(object, fieldId))
            return false;
        const QString direction = parts.at(2).toUpper();
        if (direction != QLatin1String("ASC") && direction != QLatin1String("DESC"))
            return false;
        lastDirection = direction;
        if (parts.size() != LinkedSortKeyParts) {
            terms << QStringLiteral("%1 COLLATE %2 %3")
                         .arg(sqlClause::Column(table, fieldId), collation, direction);
            continue;
        }
        const omObject *linked = listObject(parts.at(3));
        const int linkedFieldId = parts.at(4).toInt(&ok);
        if (!linked || !ok || !isColumn(linked, linkedFieldId))
            return false;
        // Each joined table gets its own name, so two keys may go through links to the same
        // object, or back to this one.
        const QString alias = QStringLiteral("s%1").arg(i + 1);
        joins += QStringLiteral(" LEFT JOIN %1 AS %2 ON %3=%2.f0")
                     .arg(omObject::TableName(linked), alias, sqlClause::Column(table, fieldId));
        terms << QStringLiteral("%1 COLLATE %2 %3")
                     .arg(sqlClause::Column(alias, linkedFieldId), collation, direction);
    }
    // Equal sort values keep one order, so pages and positioning agree on where a record is.
    terms << QStringLiteral("%1 %2").arg(sqlClause::Column(table, 0), lastDirection);
    *tail = sqlClause(joins + QLatin1Char(' ') + where.text + QStringLiteral(" ORDER BY ") +
                          terms.join(QStringLiteral(", ")),
                      where.values);
    if (sorted)
        *sorted = true;
    return true;
}
