// Result-form pages: one page of a form (27), and every record that its post-conditions keep
// (28), with the usual totals, the result-column totals and the final-calculation totals.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "core/str2.h"
#include "engine/projectstructure.h"
#include "engine/sqlclause.h"
#include "formulas/usefulfunctions.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omobject.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A page request's fields after the object id; the post-condition page has the names of its
// operand columns third, and every later field one place further on.
enum PageField {
    PF_Form = 0,
    PF_Columns = 1,
    PF_Names = 2,
    PF_Filter = 3,
    PF_Paging = 4,
    PF_Sort = 5,
    PF_UsualTotals = 6,
    PF_Date = 7,
    PF_Period = 8,
};

QString emptyAnswer()
{
    return QStringList{QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QString(),
                       QString(),
                       QString(),
                       QString()}
        .join(Str::Sep2());
}

// How the pages word a failed computation.
QString pageMessage(Dera::resultError error, bool postConditions)
{
    using E = Dera::resultError;
    switch (error) {
    case E::Period:
        return Err::WrongRequest();
    case E::Path:
        return Err::ReadData();
    case E::Database:
        return Err::DbOperationFailed();
    case E::FormulaOperand:
    case E::ColumnName:
        return postConditions ? Err::WrongConditions() : Err::WrongConditionsPostCalc();
    case E::PostConditionValue:
        return Err::WrongConditionsPostCalc();
    case E::PostConditionOperand:
        return Err::WrongConditions();
    default:
        return postConditions ? Err::WrongConditions() : Err::WrongConditionsResultFields();
    }
}

// One item of a column list: a field of the page's own table, or a path through links.
struct pageColumn
{
    Dera::columnChain chain;
    bool simple = false;
    bool malformed = false;
};

double numberOrZero(const QString &text)
{
    return text.toDouble();
}

// Whether x op y holds; "contains" has no meaning between numbers and keeps every row.
bool holds(const QString &op, double x, double y)
{
    switch (Str2::StrToOperand(op)) {
    case Enums::Op_Equal:
        return x == y;
    case Enums::Op_NotEqual:
        return x != y;
    case Enums::Op_Greater:
        return x > y;
    case Enums::Op_GreaterEqual:
        return x >= y;
    case Enums::Op_Less:
        return x < y;
    case Enums::Op_LessEqual:
        return x <= y;
    default:
        return true;
    }
}

bool isBracketed(const QString &value)
{
    return value.size() >= 2 && value.startsWith(QLatin1Char('[')) &&
           value.endsWith(QLatin1Char(']'));
}

// Removes the rows not kept, in one pass; their ids go to the dropped list from the last row
// to the first.
void dropRows(const QVector<bool> &keep, Dera::pageRows *table, QStringList *dropped)
{
    if (dropped) {
        for (int r = keep.size() - 1; r >= 0; --r) {
            if (!keep.at(r))
                dropped->append(table->recordIds.at(r));
        }
    }
    int kept = 0;
    for (int r = 0; r < keep.size(); ++r) {
        if (!keep.at(r))
            continue;
        if (kept != r) {
            table->recordIds[kept] = table->recordIds.at(r);
            table->grid[kept] = std::move(table->grid[r]);
        }
        ++kept;
    }
    table->recordIds.erase(table->recordIds.begin() + kept, table->recordIds.end());
    table->grid.resize(kept);
}

// The rows as the list shows them, with the shown cells only.
QString listedRows(const Dera::pageRows &rows, const QVector<bool> &shown)
{
    QStringList lines;
    lines.reserve(rows.grid.size());
    for (const QStringList &row : rows.grid) {
        QStringList cells;
        for (int c = 0; c < shown.size(); ++c) {
            if (shown.at(c))
                cells << row.at(c);
        }
        lines << cells.join(Str::Sep4());
    }
    return lines.join(Str::Sep3());
}

// The name of every cell. The post-condition page lists the names of its operand columns last,
// after those of the final calculations; they go to the place of their cells, the last of the
// object cells.
QStringList cellNames(const QStringList &names, const QStringList &operandNames, int ownObjectCells,
                      int computedCells)
{
    if (operandNames.isEmpty() || names.mid(ownObjectCells, operandNames.size()) == operandNames)
        return names;
    return names.mid(0, ownObjectCells) + operandNames + names.mid(ownObjectCells, computedCells);
}
} // namespace

const omFormRes *Dera::resultForm(const QString &formId) const
{
    bool ok = false;
    const int id = formId.toInt(&ok);
    const omForm *form = ok && m_structure ? m_structure->FindForm(id) : nullptr;
    if (!form || form->type != Enums::FormT_Result)
        return nullptr;
    return dynamic_cast<const omFormRes *>(form);
}

QString Dera::LoadListResult(const QStringList &fields)
{
    return resultPage(fields, false);
}

QString Dera::LoadListResultPostCond(const QStringList &fields)
{
    return resultPage(fields, true);
}

QString Dera::resultPage(const QStringList &fields, bool postConditions)
{
    const int shift = postConditions ? 1 : 0;
    const auto field = [&fields, shift](PageField index) {
        return fields.at(index <= PF_Columns ? int(index) : int(index) + shift);
    };
    const QStringList operandNames =
        postConditions ? fields.at(2).split(Str::Sep3(), Qt::SkipEmptyParts) : QStringList();

    const omFormRes *form = resultForm(field(PF_Form));
    const omObject *object = form ? listObject(form->objectId) : nullptr;
    if (!object) {
        report(Err::WrongRequest());
        return QString();
    }
    const QString table = omObject::TableName(object);
    const int resultCount = form->resFields.size();
    const int postCount = form->postCalcs.size();

    int positionFlag = -1;
    int positionRecordId = -1;
    sqlClause condition;
    sqlClause tail;
    if (!processFilters(field(PF_Filter), &positionFlag, &positionRecordId, table, &condition)) {
        report(Err::WrongRequest());
        return QString();
    }
    const sqlClause where = condition.prefixed(QStringLiteral(" WHERE "));
    if (!getWhereOrderByStr(table, field(PF_Sort), where, &tail)) {
        report(Err::WrongRequest());
        return QString();
    }

    pageSpan span;
    if (!parsePaging(field(PF_Paging), &span))
        return QString();
    const int pageSize = span.size;
    const int offset = span.offset;
    const int page = span.number;

    QStringList usualSums;
    QList<int> usualDecimals;
    const QStringList usualItems = field(PF_UsualTotals).split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &item : usualItems) {
        const QStringList parts = item.split(Str::Colon());
        bool fieldOk = false;
        bool decimalsOk = false;
        const int fieldId = parts.size() == 2 ? parts.at(0).toInt(&fieldOk) : -1;
        const int decimals = parts.size() == 2 ? parts.at(1).toInt(&decimalsOk) : -1;
        if (!fieldOk || !isColumn(object, fieldId) || (postConditions && !decimalsOk)) {
            report(Err::WrongRequest());
            return QString();
        }
        usualSums << QStringLiteral("SUM(%1)").arg(sqlClause::Column(table, fieldId));
        usualDecimals << qMax(0, decimals);
    }

    int total = 0;
    if (!countRecords(table, sqlClause(), &total))
        return QString();
    if (total == 0) {
        currentRecordId = -1;
        return emptyAnswer();
    }

    QList<pageColumn> columns;
    const QStringList items = field(PF_Columns).split(Str::Sep3());
    for (const QString &item : items) {
        const QStringList parts = item.split(Str::Sep4(), Qt::SkipEmptyParts);
        pageColumn column;
        if (parts.isEmpty() && !postConditions) {
            report(Err::ReadData());
            return QString();
        }
        if (parts.size() == 1 && parts.first().split(Str::Sep5()).size() == 2) {
            column.simple = true;
            if (!parsePath(parts, Str::Sep5(), &column.chain) ||
                !isColumn(object, column.chain.first().fieldId)) {
                report(Err::WrongRequest());
                return QString();
            }
        } else {
            // A path; one without steps leaves its cells empty.
            column.malformed = !parsePath(parts, Str::Sep5(), &column.chain);
        }
        columns << column;
    }
    const int objectCells = columns.size();
    const int operandCount = operandNames.size();
    if (operandCount > objectCells) {
        report(Err::WrongRequest());
        return QString();
    }

    int filtered = 0;
    if (!postConditions) {
        if (!countRecords(table, where, &filtered))
            return QString();
        if (filtered == 0) {
            currentRecordId = -1;
            return emptyAnswer();
        }
    }

    // The page itself; with post-conditions every record that passes the filter.
    QList<columnChain> chains;
    for (const pageColumn &column : qAsConst(columns))
        chains << (column.simple || column.chain.size() >= 2 ? column.chain : columnChain());
    pageRows rows;
    if (!readPage(table, chains, tail, postConditions ? 0 : pageSize, postConditions ? 0 : offset,
                  &rows)) {
        report(Err::ReadData());
        return QString();
    }
    const int cellCount = objectCells + resultCount + postCount;
    for (QStringList &row : rows.grid) {
        while (row.size() < cellCount)
            row << QString();
    }
    currentRecordId = rows.recordIds.isEmpty() ? -1 : rows.recordIds.first().toInt();
    if (positionFlag == 0 && rows.recordIds.contains(QString::number(positionRecordId)))
        currentRecordId = positionRecordId;

    QSqlQuery query(db());
    query.setForwardOnly(true);
    QStringList usualTotals;
    if (!postConditions && !usualSums.isEmpty()) {
        sqlClause select(
            QStringLiteral("SELECT %1 FROM %2").arg(usualSums.join(QStringLiteral(", ")), table));
        select += where;
        if (!select.prepare(query) || !query.exec()) {
            report(Err::ReadData());
            return QString();
        }
        if (query.next()) {
            for (int i = 0; i < usualSums.size(); ++i)
                usualTotals << query.value(i).toString();
        }
    }

    const auto failed = [this, postConditions](resultError error) {
        if (error == resultError::None)
            return false;
        report(pageMessage(error, postConditions));
        return true;
    };
    for (int c = 0; c < objectCells; ++c) {
        const pageColumn &column = columns.at(c);
        if (column.simple)
            continue;
        if (failed(column.malformed ? resultError::Path : fillPathColumn(column.chain, &rows, c)))
            return QString();
    }
    if (failed(calcResultColumns(form, &rows, objectCells, !postConditions, field(PF_Date),
                                 field(PF_Period))))
        return QString();

    const int ownObjectCells = objectCells - operandCount;
    // Names past the cells name none.
    const QStringList names = cellNames(field(PF_Names).split(Str::Sep3()), operandNames,
                                        ownObjectCells, resultCount + postCount)
                                  .mid(0, cellCount);

    QStringList dropped;
    postConditionCells cells{objectCells, operandNames, ownObjectCells, names, true};
    QStringList resultTotals;
    QStringList postTotals;
    if (postConditions) {
        if (failed(applyPostConditions(form, false, cells, &rows, &dropped)) ||
            failed(calcPostCalcs(form, &rows, names, -1, nullptr)) ||
            failed(applyPostConditions(form, true, cells, &rows, &dropped)))
            return QString();
        if (!usualSums.isEmpty()) {
            // Over the records that pass the filter, less those the post-conditions dropped.
            sqlClause select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 NOT IN (%4)")
                                 .arg(usualSums.join(QStringLiteral(", ")), table,
                                      sqlClause::Column(table, 0), idListText(dropped)));
            select += condition.prefixed(QStringLiteral(" AND "));
            if (!select.prepare(query) || !query.exec()) {
                report(Err::ReadData());
                return QString();
            }
            if (query.next()) {
                for (int i = 0; i < usualSums.size(); ++i)
                    usualTotals << fixedNumber(query.value(i).toDouble(), usualDecimals.at(i));
            }
        }
        for (int r = 0; r < resultCount; ++r) {
            const omFormResResField &column = *form->resFields.at(r);
            if (column.total == Enums::TV_None)
                continue;
            double sum = 0;
            for (const QStringList &row : qAsConst(rows.grid))
                sum += numberOrZero(row.at(objectCells + r));
            resultTotals << fixedNumber(sum, column.decimals);
        }
        if (failed(calcPostCalcs(form, &rows, names, -1, &postTotals)))
            return QString();
        filtered = rows.grid.size();
    } else {
        if (failed(calcPostCalcs(form, &rows, names, 9, nullptr)))
            return QString();
    }

    // Operand columns and result columns kept out of the list are not shown.
    QVector<bool> shown(cellCount, true);
    for (int c = ownObjectCells; c < objectCells; ++c)
        shown[c] = false;
    for (int r = 0; r < resultCount; ++r)
        shown[objectCells + r] = form->resFields.at(r)->inList;
    const QString lines = listedRows(rows, shown);

    if (!postConditions) {
        QList<columnChain> paths;
        for (const pageColumn &column : qAsConst(columns))
            paths << column.chain;
        if (failed(resultTotalsPass(form, paths, names, where, field(PF_Date), field(PF_Period),
                                    &resultTotals, &postTotals)))
            return QString();
    }

    return QStringList{QString::number(total),         QString::number(filtered),
                       QString::number(page),          lines,
                       usualTotals.join(Str::Comma()), resultTotals.join(Str::Comma()),
                       postTotals.join(Str::Comma())}
        .join(Str::Sep2());
}

// The totals of a page over every record that passes the filter: the result-column totals as
// sums of the database, the final-calculation totals over rows computed for every record.
Dera::resultError Dera::resultTotalsPass(const omFormRes *form, const QList<columnChain> &columns,
                                         const QStringList &names, const sqlClause &where,
                                         const QString &date, const QString &period,
                                         QStringList *resultTotals, QStringList *postTotals)
{
    const auto totalled = [](const auto &list) {
        for (const auto &column : list) {
            if (column->total != Enums::TV_None)
                return true;
        }
        return false;
    };
    const bool resultTotalsWanted = totalled(form->resFields);
    const bool postTotalsWanted = totalled(form->postCalcs);
    if (!resultTotalsWanted && !postTotalsWanted)
        return resultError::None;
    QVector<qlonglong> passIds;
    if (!readOrderedIds(omObject::TableName(listObject(form->objectId)), where, std::nullopt,
                        &passIds))
        return resultError::Database;
    QStringList ids;
    ids.reserve(passIds.size());
    for (const qlonglong id : qAsConst(passIds))
        ids << QString::number(id);

    if (postTotalsWanted) {
        // The record id, the object cells that formulas name, the computed cells.
        QSet<QString> named;
        for (const auto &column : form->postCalcs) {
            const QStringList operands = column->GetFieldsList();
            for (const QString &operand : operands)
                named.insert(operand);
        }
        QList<int> used;
        for (int c = 0; c < columns.size(); ++c) {
            if (named.contains(names.value(c)))
                used << c;
        }
        QStringList passNames{QStringLiteral("f0")};
        for (const int c : qAsConst(used))
            passNames << names.value(c);
        passNames += names.mid(columns.size());
        pageRows pass;
        pass.recordIds = ids;
        const int cellCount = 1 + used.size() + form->resFields.size() + form->postCalcs.size();
        pass.grid.reserve(ids.size());
        for (const QString &id : qAsConst(ids)) {
            QStringList row{id};
            row.reserve(cellCount);
            while (row.size() < cellCount)
                row << QString();
            pass.grid << row;
        }
        for (int k = 0; k < used.size(); ++k) {
            const resultError error = fillPathColumn(columns.at(used.at(k)), &pass, 1 + k);
            if (error != resultError::None)
                return error;
        }
        // The pass sums every record once; the column totals come from the same sums.
        resultError error = calcResultColumns(form, &pass, 1 + used.size(), true, date, period,
                                              resultTotalsWanted ? resultTotals : nullptr);
        if (error == resultError::None)
            error = calcPostCalcs(form, &pass, passNames, -1, postTotals);
        return error;
    }
    return resultTotalsWanted ? calcResultTotals(form, ids, date, period, resultTotals)
                              : resultError::None;
}

Dera::resultError Dera::applyPostConditions(const omFormRes *form, bool finalColumns,
                                            const postConditionCells &cells, pageRows *table,
                                            QStringList *dropped) const
{
    const QStringList conditions = form->GetPostConditionsList();
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    const QLocale locale = useful ? useful->SystemLocale() : QLocale::system();
    for (const QString &text : conditions) {
        const QStringList parts = omFormRes::GetFieldOperandValue(text);
        const QString &name = parts.at(0);
        const QString &op = parts.at(1);
        const QString value = parts.at(2).trimmed();
        QVector<bool> keep(table->grid.size(), true);

        if (!finalColumns) {
            int column = -1;
            for (int r = 0; r < form->resFields.size() && column < 0; ++r) {
                if (form->resFields.at(r)->PrefixedName() == name)
                    column = r;
            }
            if (column < 0) {
                if (form->FindPostCalc(name))
                    continue;
                return resultError::PostConditionOperand;
            }
            const int cell = cells.firstResultCell + column;
            int other = -1;
            if (isBracketed(value)) {
                const int j = cells.operandNames.indexOf(value.mid(1, value.size() - 2));
                if (j < 0)
                    return resultError::PostConditionOperand;
                other = cells.firstOperandCell + j;
            }
            const double fixed = numberOrZero(value);
            for (int r = table->grid.size() - 1; r >= 0; --r) {
                const QStringList &row = table->grid.at(r);
                const double y = other < 0 ? fixed : numberOrZero(row.at(other));
                keep[r] = holds(op, numberOrZero(row.at(cell)), y);
            }
        } else {
            if (!form->FindPostCalc(name))
                continue;
            const int cell = cells.names.indexOf(name);
            if (cell < 0) {
                log(QStringLiteral("col == -1: %1").arg(name));
                continue;
            }
            double fixed = 0;
            int other = -1;
            if (cells.namedValues) {
                if (isBracketed(value)) {
                    other = cells.names.indexOf(value.mid(1, value.size() - 2));
                    if (other < 0 && !table->grid.isEmpty())
                        return resultError::PostConditionValue;
                } else if (!value.startsWith(QLatin1Char('[')) &&
                           !value.endsWith(QLatin1Char(']'))) {
                    fixed = numberOrZero(value);
                }
            } else {
                bool ok = false;
                fixed = value.toDouble(&ok);
                if (!ok)
                    continue;
            }
            for (int r = table->grid.size() - 1; r >= 0; --r) {
                const QStringList &row = table->grid.at(r);
                const QString &cellText = row.at(cell);
                double x = 0;
                if (!cellText.isEmpty()) {
                    bool ok = false;
                    x = cellText.toDouble(&ok);
                    if (!ok)
                        x = locale.toDouble(cellText, &ok);
                    // A cell that is no number either way is not tested.
                    if (!ok)
                        continue;
                }
                const double y = other < 0 ? fixed : numberOrZero(row.at(other));
                keep[r] = holds(op, x, y);
            }
        }
        dropRows(keep, table, dropped);
    }
    return resultError::None;
}
