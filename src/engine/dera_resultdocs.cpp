// The columns of a result form as lists of values for the tags of an office document: every
// record that passes the form's filter (29), or those that its post-conditions keep (33).
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omformres.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omobject.h"

namespace {
enum DocField {
    DF_Form = 0,
    DF_Columns = 1,
    DF_ResultTags = 2,
    DF_Names = 3,
    DF_Filter = 4,
    DF_Sort = 5,
    DF_Date = 6,
    DF_Period = 7,
    DF_OperandNames = 8,
};
constexpr int MinFields = 8;
constexpr int MinPostFields = 9;

// One tagged item of the column list: a field of the form's own table or a path through links.
struct docColumn
{
    QString tag;
    Dera::columnChain chain;
    bool simple = false;
    bool malformed = false;
};

// One item of the answer: the tag and the column's values in row order.
QString docItem(const QString &tag, const Dera::pageRows &rows, int cell)
{
    QStringList values;
    values.reserve(rows.grid.size());
    for (const QStringList &row : rows.grid)
        values << row.at(cell);
    return Str::FMT3().arg(Str::Sep4(), tag, values.join(Str::Sep5()));
}
} // namespace

void Dera::ExportOfficeListResult(const QByteArray &data)
{
    exportOfficeResult(data, false);
}

void Dera::ExportOfficeListResultPostCond(const QByteArray &data)
{
    exportOfficeResult(data, true);
}

void Dera::exportOfficeResult(const QByteArray &data, bool postConditions)
{
    const auto fail = [this](const QString &message) { answer(Enums::RC_OfficeFailed, message); };
    // Each failure of the computation as this request words and reports it.
    const auto failed = [this, &fail, postConditions](resultError error) {
        switch (error) {
        case resultError::None:
            return false;
        case resultError::Path:
            report(Err::ReadData());
            break;
        case resultError::Database:
            fail(Err::DbOperationFailed());
            break;
        case resultError::LinkField:
            fail(Err::WrongConditionsResultFields());
            break;
        case resultError::SourceObject:
        case resultError::LinkPath:
            fail(postConditions ? Err::WrongConditionsResultFields() : Err::WrongConditions());
            break;
        case resultError::FormulaOperand:
        case resultError::ColumnName:
            if (postConditions)
                fail(Err::WrongConditions());
            else
                report(Err::WrongConditionsPostCalc());
            break;
        default:
            fail(Err::WrongConditions());
            break;
        }
        return true;
    };

    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    if (fields.size() < (postConditions ? MinPostFields : MinFields)) {
        fail(Err::WrongRequest());
        return;
    }
    const omFormRes *form = resultForm(fields.at(DF_Form));
    const omObject *object = form ? listObject(form->objectId) : nullptr;
    if (!object) {
        fail(Err::WrongRequest());
        return;
    }
    const QString table = omObject::TableName(object);
    const int resultCount = form->resFields.size();
    const int postCount = form->postCalcs.size();
    const QStringList resultTags = fields.at(DF_ResultTags).split(Str::Comma(), Qt::SkipEmptyParts);
    if (resultTags.size() != resultCount + postCount) {
        fail(Err::WrongRequest());
        return;
    }

    int positionFlag = -1;
    int positionRecordId = -1;
    sqlClause condition;
    sqlClause tail;
    if (!processFilters(fields.at(DF_Filter), &positionFlag, &positionRecordId, table,
                        &condition) ||
        !getWhereOrderByStr(table, fields.at(DF_Sort),
                            condition.prefixed(QStringLiteral(" WHERE ")), &tail)) {
        fail(Err::WrongRequest());
        return;
    }

    QList<docColumn> columns;
    int idCell = -1;
    const QStringList items = fields.at(DF_Columns).split(Str::Sep3());
    for (const QString &item : items) {
        const QStringList parts = item.split(Str::Sep4());
        if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            continue;
        docColumn column;
        column.tag = parts.at(0);
        const QStringList steps = parts.at(1).split(Str::Sep5());
        if (steps.size() == 1) {
            if (steps.first().split(Str::Sep6()).size() != 2) {
                fail(QStringLiteral("-112"));
                return;
            }
            column.simple = true;
            if (!parsePath(steps, Str::Sep6(), &column.chain) ||
                !isColumn(object, column.chain.first().fieldId)) {
                fail(Err::WrongRequest());
                return;
            }
            if (column.chain.first().fieldId == 0)
                idCell = columns.size();
        } else {
            column.malformed = !parsePath(steps, Str::Sep6(), &column.chain);
        }
        columns << column;
    }
    const int objectCells = columns.size();
    const QStringList requestNames = fields.at(DF_Names).split(Str::Sep3());
    const QStringList operandNames =
        postConditions ? fields.at(DF_OperandNames).split(Str::Sep3(), Qt::SkipEmptyParts)
                       : QStringList();
    const int cellCount = objectCells + resultCount + postCount;
    if (postConditions) {
        if (idCell != 0)
            log(QStringLiteral("f0column: %1").arg(idCell));
        if (requestNames.size() != cellCount)
            log(QStringLiteral("e!!! (headers.count() != colCount) %1/%2")
                    .arg(requestNames.size())
                    .arg(cellCount));
    }
    // Names past the cells name none.
    const QStringList names = requestNames.mid(0, cellCount);
    if (operandNames.size() > objectCells) {
        fail(Err::WrongRequest());
        return;
    }

    QList<columnChain> chains;
    for (const docColumn &column : qAsConst(columns))
        chains << (column.simple || column.chain.size() >= 2 ? column.chain : columnChain());
    pageRows rows;
    if (!readPage(table, chains, tail, 0, 0, &rows)) {
        fail(Err::ReadData());
        return;
    }
    for (QStringList &row : rows.grid) {
        while (row.size() < cellCount)
            row << QString();
    }

    for (int c = 0; c < objectCells; ++c) {
        const docColumn &column = columns.at(c);
        if (!column.simple &&
            failed(column.malformed ? resultError::Path : fillPathColumn(column.chain, &rows, c)))
            return;
    }
    if (failed(calcResultColumns(form, &rows, objectCells, !postConditions, fields.at(DF_Date),
                                 fields.at(DF_Period))))
        return;
    const postConditionCells cells{objectCells, operandNames, objectCells - operandNames.size(),
                                   names, false};
    if (postConditions && failed(applyPostConditions(form, false, cells, &rows, nullptr)))
        return;
    if (failed(calcPostCalcs(form, &rows, names, -1, nullptr)))
        return;
    if (postConditions && failed(applyPostConditions(form, true, cells, &rows, nullptr)))
        return;

    QStringList answerItems;
    for (int c = 0; c < objectCells; ++c) {
        if (c == idCell || operandNames.contains(columns.at(c).tag))
            continue;
        answerItems << docItem(columns.at(c).tag, rows, c);
    }
    for (int i = 0; i < resultCount + postCount; ++i)
        answerItems << docItem(resultTags.at(i), rows, objectCells + i);
    answer(postConditions ? Enums::RC_OfficeResultPost : Enums::RC_OfficeResult,
           answerItems.join(Str::Sep3()));
}
