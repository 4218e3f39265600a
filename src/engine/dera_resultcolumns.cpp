// The columns of result forms: values reached through links, sums of linked records with
// their conditions, the totals of those sums and the final calculations of a row.
#include "engine/dera.h"

#include "core/str.h"
#include "core/str2.h"
#include "engine/exactsum.h"
#include "engine/projectstructure.h"
#include "engine/sqlclause.h"
#include "formulas/exporthelper.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/bulkstatement.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {
// Objects a condition's field may lie behind, the source object included.
constexpr unsigned char CatalogueDepth = 6;
// Decimals the calculator keeps in intermediate results.
constexpr int CalcDecimals = 9;

// The operator of a stored condition as SQL; false for one outside the fixed list.
bool sqlOperator(const QString &op, QString *sql)
{
    switch (Str2::StrToOperand(op)) {
    case Enums::Op_Equal:
        *sql = QStringLiteral("==");
        return true;
    case Enums::Op_NotEqual:
        *sql = QStringLiteral("!=");
        return true;
    case Enums::Op_Greater:
        *sql = QStringLiteral(">");
        return true;
    case Enums::Op_GreaterEqual:
        *sql = QStringLiteral(">=");
        return true;
    case Enums::Op_Less:
        *sql = QStringLiteral("<");
        return true;
    case Enums::Op_LessEqual:
        *sql = QStringLiteral("<=");
        return true;
    case Enums::Op_Contains:
        *sql = QStringLiteral("LIKE");
        return true;
    default:
        return false;
    }
}

// A comparison of one column with a bound value; "contains" looks for the text inside the
// column's text, its quotes taken off.
sqlClause valueTerm(int fieldId, const QString &op, const QString &value)
{
    if (op == QLatin1String("LIKE")) {
        QString text = value.trimmed();
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) &&
            text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        return sqlClause(QStringLiteral("f%1 LIKE ?").arg(fieldId),
                         {QLatin1Char('%') + text + QLatin1Char('%')});
    }
    return sqlClause(QStringLiteral("f%1 %2 ?").arg(fieldId).arg(op), {value});
}

void appendAnd(sqlClause *target, const sqlClause &part)
{
    if (part.isEmpty())
        return;
    if (!target->isEmpty())
        target->text += QStringLiteral(" AND ");
    *target += part;
}

// The running program's calculator; where none was made (tools, the stand-in server) one of
// our own serves for the length of the request.
const usefulFunctions &utility(std::unique_ptr<usefulFunctions> *own)
{
    if (usefulFunctions::s_pInstance)
        return *usefulFunctions::s_pInstance;
    *own = std::make_unique<usefulFunctions>(nullptr, QLocale::system());
    return **own;
}

// Row of the first occurrence of each record id.
QHash<QString, int> rowsById(const QStringList &ids)
{
    QHash<QString, int> rows;
    rows.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        if (!rows.contains(ids.at(i)))
            rows.insert(ids.at(i), i);
    }
    return rows;
}
} // namespace

// What one calculation sums: the source table, the column its sums are grouped by and the
// conditions, ready for the grouped sums of a page and for a column's total.
struct Dera::resultSum
{
    QString table;
    int groupFieldId = -1;
    int sumFieldId = -1;
    // Grouped by a link to a record that links to the main record: that record's main record.
    bool throughRecord = false;
    QHash<QString, QString> mainOf;
    sqlClause link;       // the sum's records link to the listed main records
    sqlClause conditions; // value and date conditions
    double sign = 1;
};

QString Dera::idListText(const QStringList &ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const QString &id : ids) {
        bool ok = false;
        const qlonglong value = id.toLongLong(&ok);
        if (ok)
            numbers << QString::number(value);
    }
    return numbers.join(Str::Comma());
}

QString Dera::fixedNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-'))) {
        bool zero = true;
        for (int i = 1; i < text.size() && zero; ++i)
            zero = text.at(i) == QLatin1Char('0') || text.at(i) == QLatin1Char('.');
        if (zero)
            text.remove(0, 1);
    }
    return text;
}

bool Dera::parsePath(const QStringList &steps, const QString &separator, columnChain *chain)
{
    for (const QString &step : steps) {
        const QStringList halves = step.split(separator);
        bool objectOk = false;
        bool fieldOk = false;
        const int objectId = halves.size() == 2 ? halves.at(0).toInt(&objectOk) : -1;
        const int fieldId = halves.size() == 2 ? halves.at(1).toInt(&fieldOk) : -1;
        if (!objectOk || !fieldOk)
            return false;
        *chain << columnStep{objectId, fieldId, QString()};
    }
    return true;
}

Dera::resultError Dera::fillPathColumn(const columnChain &path, pageRows *table, int cell)
{
    if (path.isEmpty())
        return resultError::None;
    QStringList values = table->recordIds;
    for (const columnStep &step : path) {
        const omObject *object = listObject(step.objectId);
        if (!isColumn(object, step.fieldId))
            return resultError::Path;
        // One query for every distinct value of the rows.
        QStringList distinct;
        QSet<qlonglong> seen;
        for (QString &value : values) {
            bool ok = false;
            const qlonglong id = value.toLongLong(&ok);
            value = ok ? QString::number(id) : QString();
            if (ok && !seen.contains(id)) {
                seen.insert(id);
                distinct << value;
            }
        }
        QHash<QString, QString> found;
        if (!distinct.isEmpty()) {
            QSqlQuery query(db());
            query.setForwardOnly(true);
            if (!query.exec(QStringLiteral("SELECT f0, f%2 FROM %1 WHERE f0 IN (%3)")
                                .arg(omObject::TableName(object))
                                .arg(step.fieldId)
                                .arg(distinct.join(Str::Comma()))))
                return resultError::Database;
            while (query.next())
                found.insert(query.value(0).toString(), query.value(1).toString());
        }
        for (QString &value : values)
            value = found.value(value);
    }
    for (int r = 0; r < table->grid.size(); ++r)
        table->grid[r][cell] = values.at(r);
    return resultError::None;
}

// A condition on a field of the object with that id, reached from the source object through
// the object link whose name begins the operand's name and, when that link leads elsewhere,
// one more link of the object it leads to.
Dera::resultError Dera::throughLinks(const omObject *source, const QString &name, int objectId,
                                     const sqlClause &term, resultError noPath,
                                     sqlClause *condition) const
{
    if (objectId == source->id) {
        *condition = term;
        return resultError::None;
    }
    const omObject *target = m_structure->FindObj(objectId);
    const QString targetTable = omObject::TableName(target);
    if (targetTable.isEmpty())
        return noPath;
    const omObjLinkField *first = nullptr;
    for (omField *field : omObject::FindFieldsByType(source, Enums::FT_Object)) {
        if (name.startsWith(field->PrefixedName() + QLatin1Char('.'))) {
            first = static_cast<const omObjLinkField *>(field);
            break;
        }
    }
    if (!first)
        return noPath;
    sqlClause inner(QStringLiteral("SELECT f0 FROM %1 WHERE %2").arg(targetTable, term.text),
                    term.values);
    if (first->objectId != objectId) {
        const omObject *middle = listObject(first->objectId);
        const omObjLinkField *second = nullptr;
        for (omField *field : omObject::FindFieldsByType(middle, Enums::FT_Object)) {
            if (static_cast<const omObjLinkField *>(field)->objectId == objectId) {
                second = static_cast<const omObjLinkField *>(field);
                break;
            }
        }
        if (!second)
            return noPath;
        inner = sqlClause(QStringLiteral("SELECT f0 FROM %1 WHERE f%2 IN (%3)")
                              .arg(omObject::TableName(middle))
                              .arg(second->id)
                              .arg(inner.text),
                          inner.values);
    }
    *condition =
        sqlClause(QStringLiteral("f%1 IN (%2)").arg(first->id).arg(inner.text), inner.values);
    return resultError::None;
}

Dera::resultError Dera::prepareSum(const omFormRes *form, const omFormResResField &column,
                                   const omFormResResFieldCalc &calc, const QString &idList,
                                   bool narrowed, const QString &date, const QString &period,
                                   resultSum *sum)
{
    *sum = resultSum();
    const omObject *source = m_structure ? m_structure->FindObj(calc.objectId) : nullptr;
    sum->table = omObject::TableName(source);
    if (sum->table.isEmpty())
        return resultError::SourceObject;
    sum->sign = calc.plus ? 1 : -1;

    // The fields a condition may name: the source's own and those behind its object links.
    ExportHelper catalogue([this](int id) { return m_structure->FindObj(id); }, nullptr);
    for (omField *field : source->fields) {
        if (field->CanBeInResultCondition())
            catalogue.processField4Export(source->id, field, QString(), QString(), -1, false,
                                          CatalogueDepth, {Enums::FT_FieldLink});
    }

    const omField *link = omObject::FindField(source, calc.linkFieldId);
    if (!link || !isColumn(source, calc.sumFieldId))
        return resultError::LinkField;
    sum->sumFieldId = calc.sumFieldId;
    if (link->type != Enums::FT_FieldLink) {
        // The link groups the sums by the records it leads to: they must be the form's own.
        if (link->type != Enums::FT_Object ||
            static_cast<const omObjLinkField *>(link)->objectId != form->objectId ||
            !isColumn(source, link->id))
            return resultError::LinkField;
        sum->groupFieldId = link->id;
        if (narrowed)
            sum->link = sqlClause(QStringLiteral("f%1 IN (%2)").arg(link->id).arg(idList));
    } else {
        // The source links to a record of another object that links to the main record.
        const auto *fieldLink = static_cast<const omFieldLinkField *>(link);
        const omField *recordLink = omObject::FindField(source, fieldLink->linkFid);
        if (!recordLink || recordLink->type != Enums::FT_Object)
            return resultError::LinkPath;
        const omObject *middle =
            listObject(static_cast<const omObjLinkField *>(recordLink)->objectId);
        const omField *mainLink = omObject::FindField(middle, fieldLink->linkedFid);
        if (!mainLink || mainLink->type != Enums::FT_Object ||
            static_cast<const omObjLinkField *>(mainLink)->objectId != form->objectId ||
            !isColumn(middle, fieldLink->linkedFid) || !isColumn(source, recordLink->id))
            return resultError::LinkPath;
        QSqlQuery query(db());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT f0, f%2 FROM %1 WHERE f%2 IN (%3)")
                            .arg(omObject::TableName(middle))
                            .arg(fieldLink->linkedFid)
                            .arg(idList)))
            return resultError::Database;
        QStringList keys;
        while (query.next()) {
            const QString key = query.value(0).toString();
            keys << key;
            sum->mainOf.insert(key, query.value(1).toString());
        }
        sum->throughRecord = true;
        sum->groupFieldId = recordLink->id;
        if (narrowed)
            sum->link =
                sqlClause(QStringLiteral("f%1 IN (%2)").arg(recordLink->id).arg(idListText(keys)));
    }

    if (!calc.condition.isEmpty()) {
        const QStringList conditions = omObject::GetConditionsList(calc.condition);
        if (conditions.isEmpty())
            return resultError::ConditionText;
        const usefulFunctions *useful = usefulFunctions::s_pInstance;
        const QString dateFormat = useful ? useful->DateFormat() : QStringLiteral("dd.MM.yyyy");
        for (const QString &condition : conditions) {
            const QStringList parts = omFormRes::GetFieldOperandValue(condition);
            QString op;
            if (!sqlOperator(parts.at(1), &op))
                return resultError::ConditionText;
            const int entry = catalogue.IndexOf(parts.at(0));
            if (entry < 0)
                return resultError::Operand;
            const QPair<int, int> ids = catalogue.ids.value(entry);
            if (!isColumn(m_structure->FindObj(ids.first), ids.second))
                return resultError::Operand;
            QString value = parts.at(2);
            const omField *field = catalogue.fields.value(entry);
            if (field && field->type == Enums::FT_Date) {
                const QDate day = QDate::fromString(value.trimmed(), dateFormat);
                if (day.isValid())
                    value = QString::number(day.toJulianDay());
            }
            sqlClause term;
            const resultError error =
                throughLinks(source, parts.at(0), ids.first, valueTerm(ids.second, op, value),
                             resultError::PathToOperand, &term);
            if (error != resultError::None)
                return error;
            appendAnd(&sum->conditions, term);
        }
    }

    if (calc.dateField.isEmpty())
        return resultError::None;
    const bool forDate = form->resultType == Enums::FRT_ForDate;
    const bool forPeriod = form->resultType == Enums::FRT_ForPeriod;
    const QString dateOperator = Str2::CalcDateOperand(Enums::CalcDateType(column.dateType));
    const bool dated = column.dateType >= Enums::CD_Before && column.dateType <= Enums::CD_From;
    if (!(forDate && dated) && !forPeriod)
        return resultError::None;
    const QStringList bounds = period.split(Str::Colon());
    if (forPeriod && bounds.size() != 2)
        return resultError::Period;
    const QString dateName = calc.GetDateField();
    const int entry = catalogue.IndexOf(dateName);
    if (entry < 0)
        return resultError::DateField;
    const QPair<int, int> ids = catalogue.ids.value(entry);
    if (!isColumn(m_structure->FindObj(ids.first), ids.second))
        return resultError::DateField;
    const QString name = QStringLiteral("f%1").arg(ids.second);
    sqlClause term;
    if (forDate) {
        term = sqlClause(QStringLiteral("%1 %2 ?").arg(name, dateOperator), {date});
    } else if (column.periodType == Enums::CP_UntilEnd) {
        term = sqlClause(QStringLiteral("%1 <= ?").arg(name), {bounds.at(1)});
    } else if (column.periodType == Enums::CP_InPeriod) {
        term = sqlClause(QStringLiteral("%1 >= ? AND %1 <= ?").arg(name),
                         {bounds.at(0), bounds.at(1)});
    } else {
        term = sqlClause(QStringLiteral("%1 < ?").arg(name), {bounds.at(0)});
    }
    sqlClause condition;
    const resultError error =
        throughLinks(source, dateName, ids.first, term, resultError::PathToDateField, &condition);
    if (error != resultError::None)
        return error;
    appendAnd(&sum->conditions, condition);
    return resultError::None;
}

namespace {
// Beyond this many records a pass reads every linked record and keeps those of the records
// here: the database would otherwise look each one up in the list, or fetch the linked records
// of each record one by one through an index.
constexpr int MaxListedKeys = 1000;

// The key a grouped value stands for: a record id, as the database's text of it would name one.
bool keyOf(const bulkStatement &statement, int column, qint64 *key)
{
    if (statement.type(column) == bulkStatement::Integer) {
        *key = statement.integer(column);
        return true;
    }
    if (statement.type(column) == bulkStatement::Null)
        return false;
    const QString text = statement.text(column);
    bool ok = false;
    *key = text.toLongLong(&ok);
    return ok && QString::number(*key) == text;
}

// A value added as the database's SUM adds it: whole numbers exactly, texts as the number they
// begin with, no value not at all.
void addValue(const bulkStatement &statement, int column, exactSum *sum)
{
    switch (statement.type(column)) {
    case bulkStatement::Null:
        return;
    case bulkStatement::Integer:
        sum->add(statement.integer(column));
        return;
    default:
        sum->add(statement.real(column));
    }
}

// A sum that is no number is no value, which the pages read as 0.
double sumValue(const exactSum &sum)
{
    const double value = sum.value();
    return std::isnan(value) ? 0 : value;
}
} // namespace

Dera::resultError Dera::sumCalculations(const omFormRes *form, const QStringList &ids,
                                        bool narrowed, bool totalledOnly, bool byRow,
                                        const QString &date, const QString &period,
                                        QVector<calcSum> *sums)
{
    // Every calculation is prepared first, in the form's order, so that the first fault is
    // the one reported.
    const QString idList = idListText(ids);
    QVector<resultSum> prepared;
    QVector<int> linkOf;
    sums->clear();
    for (int r = 0; r < form->resFields.size(); ++r) {
        const omFormResResField &column = *form->resFields.at(r);
        if (totalledOnly && column.total == Enums::TV_None)
            continue;
        for (const auto &calc : column.calcs) {
            resultSum sum;
            const resultError error =
                prepareSum(form, column, *calc, idList, narrowed, date, period, &sum);
            if (error != resultError::None)
                return error;
            calcSum result;
            result.column = r;
            result.sign = sum.sign;
            *sums << result;
            prepared << sum;
            linkOf << calc->linkFieldId;
        }
    }

    const QHash<QString, int> rowOf = rowsById(ids);
    QVector<bool> done(prepared.size(), false);
    for (int first = 0; first < prepared.size(); ++first) {
        if (done.at(first))
            continue;
        // The calculations over the same table through the same link share one pass.
        QVector<int> group;
        for (int i = first; i < prepared.size(); ++i) {
            if (!done.at(i) && prepared.at(i).table == prepared.at(first).table &&
                linkOf.at(i) == linkOf.at(first)) {
                group << i;
                done[i] = true;
            }
        }
        const resultSum &shared = prepared.at(first);

        // The keys the pass groups by, and the row of each.
        QHash<qint64, int> slotOf;
        QVector<int> rowOfSlot;
        QVector<qint64> keyOfSlot;
        const auto addKey = [&](const QString &keyText, const QString &id) {
            bool ok = false;
            const qint64 key = keyText.toLongLong(&ok);
            const int row = rowOf.value(id, -1);
            if (!ok || row < 0 || QString::number(key) != keyText || slotOf.contains(key))
                return;
            slotOf.insert(key, rowOfSlot.size());
            rowOfSlot << row;
            keyOfSlot << key;
        };
        if (shared.throughRecord) {
            for (auto it = shared.mainOf.cbegin(); it != shared.mainOf.cend(); ++it)
                addKey(it.key(), it.value());
        } else {
            for (const QString &id : ids)
                addKey(id, id);
        }

        // The key, each summed field once, and whether each calculation's conditions hold.
        QVector<int> sumFields;
        for (const int i : qAsConst(group)) {
            if (!sumFields.contains(prepared.at(i).sumFieldId))
                sumFields << prepared.at(i).sumFieldId;
        }
        QStringList selected{QStringLiteral("f%1").arg(shared.groupFieldId)};
        for (const int field : qAsConst(sumFields))
            selected << QStringLiteral("f%1").arg(field);
        sqlClause select(QStringLiteral("SELECT ") + selected.join(Str::CommaSpace()));
        QVector<int> flagColumn(group.size(), -1);
        QVector<int> valueColumn(group.size(), -1);
        sqlClause anyHolds;
        bool everyRecord = false;
        int nextColumn = selected.size();
        for (int g = 0; g < group.size(); ++g) {
            const resultSum &sum = prepared.at(group.at(g));
            valueColumn[g] = 1 + sumFields.indexOf(sum.sumFieldId);
            if (sum.conditions.isEmpty()) {
                everyRecord = true;
                continue;
            }
            select.text += QStringLiteral(", CASE WHEN ");
            select += sum.conditions;
            select.text += QStringLiteral(" THEN 1 ELSE 0 END");
            flagColumn[g] = nextColumn++;
            if (!anyHolds.isEmpty())
                anyHolds.text += QStringLiteral(" OR ");
            anyHolds.text += QLatin1Char('(');
            anyHolds += sum.conditions;
            anyHolds.text += QLatin1Char(')');
        }
        select.text += QStringLiteral(" FROM ") + shared.table;
        sqlClause where;
        if (narrowed && rowOfSlot.size() <= MaxListedKeys)
            where = shared.link;
        if (!everyRecord) {
            if (where.isEmpty()) {
                where = anyHolds;
            } else {
                where.text += QStringLiteral(" AND (");
                where += anyHolds;
                where.text += QLatin1Char(')');
            }
        }
        select += where.prefixed(QStringLiteral(" WHERE "));

        const int calcs = group.size();
        std::vector<exactSum> keySums(byRow ? size_t(rowOfSlot.size()) * calcs : 0);
        std::vector<char> keyHas(keySums.size(), 0);
        std::vector<exactSum> totals(calcs);
        bulkStatement statement(db(), select.text);
        for (int v = 0; v < select.values.size(); ++v)
            statement.bindValue(v, select.values.at(v));
        if (!statement.isValid())
            return resultError::Database;
        while (statement.next()) {
            qint64 key = 0;
            if (!keyOf(statement, 0, &key))
                continue;
            const int slot = slotOf.value(key, -1);
            if (slot < 0)
                continue;
            for (int g = 0; g < calcs; ++g) {
                if (flagColumn.at(g) >= 0 && statement.integer(flagColumn.at(g)) == 0)
                    continue;
                addValue(statement, valueColumn.at(g), &totals[g]);
                if (byRow) {
                    const size_t at = size_t(slot) * calcs + g;
                    addValue(statement, valueColumn.at(g), &keySums[at]);
                    keyHas[at] = 1;
                }
            }
        }
        if (!statement.error().isEmpty())
            return resultError::Database;

        // Rows in the order of their keys, as a grouped query gives them.
        QVector<int> order(rowOfSlot.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&keyOfSlot](int a, int b) { return keyOfSlot.at(a) < keyOfSlot.at(b); });
        for (int g = 0; g < calcs; ++g) {
            calcSum &result = (*sums)[group.at(g)];
            result.total = sumValue(totals[g]);
            if (!byRow)
                continue;
            for (const int slot : qAsConst(order)) {
                const size_t at = size_t(slot) * calcs + g;
                if (keyHas[at])
                    result.rows << qMakePair(rowOfSlot.at(slot), sumValue(keySums[at]));
            }
        }
    }
    return resultError::None;
}

QStringList Dera::columnTotals(const omFormRes *form, const QVector<calcSum> &sums)
{
    QStringList totals;
    for (int r = 0; r < form->resFields.size(); ++r) {
        const omFormResResField &column = *form->resFields.at(r);
        if (column.total == Enums::TV_None)
            continue;
        double total = 0;
        for (const calcSum &sum : sums) {
            if (sum.column == r)
                total += sum.sign * sum.total;
        }
        totals << fixedNumber(total, column.decimals);
    }
    return totals;
}

Dera::resultError Dera::calcResultColumns(const omFormRes *form, pageRows *table, int firstCell,
                                          bool narrowed, const QString &date, const QString &period,
                                          QStringList *totals)
{
    QVector<calcSum> sums;
    const resultError error =
        sumCalculations(form, table->recordIds, narrowed, false, true, date, period, &sums);
    if (error != resultError::None)
        return error;
    for (const calcSum &sum : qAsConst(sums)) {
        const int decimals = form->resFields.at(sum.column)->decimals;
        const int cell = firstCell + sum.column;
        for (const auto &row : sum.rows) {
            QString &text = table->grid[row.first][cell];
            const double value = sum.sign * row.second;
            text = fixedNumber(text.isEmpty() ? value : text.toDouble() + value, decimals);
        }
    }
    if (totals)
        *totals << columnTotals(form, sums);
    return resultError::None;
}

Dera::resultError Dera::calcResultTotals(const omFormRes *form, const QStringList &ids,
                                         const QString &date, const QString &period,
                                         QStringList *totals)
{
    QVector<calcSum> sums;
    const resultError error = sumCalculations(form, ids, true, true, false, date, period, &sums);
    if (error != resultError::None)
        return error;
    *totals << columnTotals(form, sums);
    return resultError::None;
}

Dera::resultError Dera::calcPostCalcs(const omFormRes *form, pageRows *table,
                                      const QStringList &names, int operandDecimals,
                                      QStringList *totals) const
{
    std::unique_ptr<usefulFunctions> own;
    const usefulFunctions &useful = utility(&own);
    const bool anyRow = !table->grid.isEmpty();
    for (const auto &column : form->postCalcs) {
        const QStringList operands = column->GetFieldsList();
        QVector<int> operandCells;
        for (const QString &operand : operands) {
            operandCells << names.indexOf(operand);
            if (operandCells.last() < 0 && anyRow)
                return resultError::FormulaOperand;
        }
        const int cell = names.indexOf(column->PrefixedName());
        if (cell < 0 && anyRow)
            return resultError::ColumnName;
        const int decimals = operandDecimals < 0 ? column->decimals : operandDecimals;
        double total = 0;
        for (int r = table->grid.size() - 1; r >= 0; --r) {
            QStringList &row = table->grid[r];
            QString formula = column->formula;
            for (int k = 0; k < operands.size(); ++k) {
                const QString &value = row.at(operandCells.at(k));
                const double number = value.isEmpty() ? 0 : value.toDouble();
                formula.replace(QLatin1Char('[') + operands.at(k) + QLatin1Char(']'),
                                QString::number(number, 'f', decimals));
            }
            bool failed = false;
            QStringList errors;
            const QString result =
                useful.CalcFormulaResult(formula, CalcDecimals, &failed, &errors, QString());
            const double number = result.toDouble();
            total += number;
            row[cell] = number == 0 ? QString() : fixedNumber(number, column->decimals);
        }
        if (totals && column->total != Enums::TV_None)
            *totals << fixedNumber(total, column->decimals);
    }
    return resultError::None;
}
