// The date-by-value table page ("T") and the card of a balance form ("C").
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// A table request has a totals list only when it has exactly this many fields after field 1.
constexpr int TableFieldsWithTotals = 6;
constexpr int HeaderParts = 3;
// Tag, object, link field and at least one column.
constexpr int MinCardItems = 4;
} // namespace

QString Dera::LoadTable(const QString &view, const QStringList &fields)
{
    const QString &table = fields.at(0);
    pageQuery request;
    if (!preparePage(table, fields.at(1), fields.at(2), fields.at(3),
                     fields.size() == TableFieldsWithTotals ? &fields.at(5) : nullptr, &request))
        return QString();
    const QList<columnChain> &columns = request.columns;
    int total = 0;
    // A count that fails is told, not shown as an empty table.
    if (!countRecords(table, sqlClause(), &total))
        return QString();
    if (total == 0) {
        currentRecordId = -1;
        return QStringList{view, QStringLiteral("0"), QStringLiteral("0"), QString(), QString()}
            .join(Str::Sep2());
    }

    const QStringList headers = tableHeaders(fields.at(4));
    // No paging: the table shows every filtered record, so the rows are the filtered count.
    pageRows rows;
    if (!readPage(table, columns, request.tail, 0, 0, &rows)) {
        report(Err::ReadData());
        return QString();
    }
    const bool positioned = request.positionFlag == 0 &&
                            rows.recordIds.contains(QString::number(request.positionRecordId));
    currentRecordId = positioned ? request.positionRecordId : -1;
    if (!fillChainedColumns(table, columns, &rows)) {
        report(Err::ReadData());
        return QString();
    }

    QStringList answerParts{view, QString::number(total), QString::number(rows.grid.size()),
                            headers.join(Str::Sep3()), rows.joined(Str::Sep4(), Str::Sep3())};
    if (!appendTotals(table, request, &answerParts))
        return QString();
    return answerParts.join(Str::Sep2());
}

// "object:field:direction": the values of that field in that order, duplicates kept. A request
// that names nothing the model has, or another direction, gives no header values.
QStringList Dera::tableHeaders(const QString &request) const
{
    const QStringList parts = request.split(Str::Colon(), Qt::SkipEmptyParts);
    if (parts.size() != HeaderParts)
        return {};
    bool objectOk = false;
    bool fieldOk = false;
    const int objectId = parts.at(0).toInt(&objectOk);
    const int fieldId = parts.at(1).toInt(&fieldOk);
    const QString direction = parts.at(2).toUpper();
    if (!objectOk || !fieldOk || !isColumn(listObject(objectId), fieldId) ||
        (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")))
        return {};
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT f%2 FROM t%1 ORDER BY f%2 %3")
                        .arg(objectId)
                        .arg(fieldId)
                        .arg(direction)))
        return {};
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

QString Dera::LoadCard(const QString &view, const QStringList &fields)
{
    const QVariant balanceRecord = sqlClause::RecordKey(fields.at(0));
    const QStringList parts = fields.at(1).split(Str::Sep3(), Qt::SkipEmptyParts);
    QStringList answers;
    for (const QString &part : parts) {
        const QStringList items = part.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (items.size() < MinCardItems)
            return QString();
        const omObject *object = listObject(items.at(1));
        bool ok = false;
        const int linkFieldId = items.at(2).toInt(&ok);
        if (!ok || !isColumn(object, linkFieldId)) {
            report(Err::WrongRequest());
            return QString();
        }
        QList<columnChain> columns;
        if (!parseColumns(items.mid(3), Str::Sep5(), Str::Sep6(), object, &columns))
            return QString();

        // Ordered by record id, so the card lists its rows the same way every time.
        const QString table = omObject::TableName(object);
        const sqlClause tail(
            QStringLiteral(" WHERE %1==? ORDER BY %2")
                .arg(sqlClause::Column(table, linkFieldId), sqlClause::Column(table, 0)),
            {balanceRecord});
        pageRows rows;
        if (!readPage(table, columns, tail, 0, 0, &rows) ||
            !fillChainedColumns(table, columns, &rows)) {
            report(Err::ReadData());
            return QString();
        }
        QStringList cells{items.at(0)};
        if (!rows.grid.isEmpty())
            cells << rows.joined(Str::Sep5(), Str::Sep4());
        answers << cells.join(Str::Sep4());
    }
    return Str::FMT3().arg(Str::Sep2(), view, answers.join(Str::Sep3()));
}
