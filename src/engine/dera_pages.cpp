// List pages (view codes "L" and "SL") and the detail page ("D").
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {
// SQLite binds at most 999 parameters in one statement.
constexpr int LookupChunk = 500;
// A list request has a totals list only when it has exactly this many fields after field 1.
constexpr int ListFieldsWithTotals = 6;

QString listAnswer(const QString &view, int total, int filtered, int page, const QString &rows)
{
    return QStringList{view, QString::number(total), QString::number(filtered),
                       QString::number(page), rows}
        .join(Str::Sep2());
}

// The record id first, whatever the columns (chains start from it), then the columns of the
// page's own table.
QStringList selectList(const QString &table, const QList<Dera::columnChain> &columns)
{
    QStringList names{sqlClause::Column(table, 0)};
    for (const auto &chain : columns) {
        if (chain.size() == 1)
            names << sqlClause::Column(table, chain.first().fieldId);
    }
    return names;
}

// One row of a page query as cells in the order of the request's columns; chained columns
// stay empty until they are filled.
void appendRow(const QSqlQuery &query, const QList<Dera::columnChain> &columns,
               Dera::pageRows *rows)
{
    rows->recordIds << query.value(0).toString();
    QStringList cells;
    cells.reserve(columns.size());
    int next = 1;
    for (const auto &chain : columns)
        cells << (chain.size() == 1 ? query.value(next++).toString() : QString());
    rows->grid << cells;
}

// The page that holds the record, when the ids hold it; otherwise the asked page stands.
void placeOnRecord(const QVector<qlonglong> &ids, qlonglong recordId, int pageSize, int *offset,
                   int *page)
{
    const int index = ids.indexOf(recordId);
    if (index < 0)
        return;
    *offset = index / pageSize * pageSize;
    *page = index / pageSize + 1;
}
} // namespace

// The values of one field for the records whose ids are given, keyed by record id as text.
bool Dera::lookupValues(const QSqlDatabase &db, const QString &table, int fieldId,
                        const QStringList &ids, QHash<QString, QString> *values)
{
    QStringList keys;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            keys << id;
        }
    }
    for (int start = 0; start < keys.size(); start += LookupChunk) {
        const QStringList chunk = keys.mid(start, LookupChunk);
        QVariantList bound;
        for (const QString &key : chunk)
            bound << sqlClause::RecordKey(key);
        const sqlClause select(QStringLiteral("SELECT f0, f%2 FROM %1 WHERE f0 IN (%3)")
                                   .arg(table)
                                   .arg(fieldId)
                                   .arg(sqlClause::Placeholders(chunk.size())),
                               bound);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!select.prepare(query) || !query.exec())
            return false;
        while (query.next())
            values->insert(query.value(0).toString(), query.value(1).toString());
    }
    return true;
}

QString Dera::stepTable(const columnStep &step)
{
    return step.table.isEmpty() ? QStringLiteral("t%1").arg(step.objectId) : step.table;
}

// Runs of three or more double quotes in a stored text are shown as two.
QString Dera::reduceQuotes(QString value)
{
    const QString three(3, QLatin1Char('"'));
    const QString two(2, QLatin1Char('"'));
    while (value.contains(three))
        value.replace(three, two);
    return value;
}

QString Dera::LoadList(const QString &view, const QStringList &fields)
{
    QElapsedTimer timer;
    timer.start();

    const QString &table = fields.at(0);
    pageQuery request;
    if (!preparePage(table, fields.at(1), fields.at(2), fields.at(4),
                     fields.size() == ListFieldsWithTotals ? &fields.at(5) : nullptr, &request))
        return QString();
    const QList<columnChain> &columns = request.columns;
    const int positionFlag = request.positionFlag;
    const int positionRecordId = request.positionRecordId;
    const sqlClause &where = request.where;
    const sqlClause &tail = request.tail;

    pageSpan span;
    if (!parsePaging(fields.at(3), &span))
        return QString();
    const int pageSize = span.size;
    int offset = span.offset;
    int page = span.number;

    int total = 0;
    if (!countRecords(table, sqlClause(), &total))
        return QString();
    if (total == 0) {
        currentRecordId = -1;
        return listAnswer(view, 0, 0, page, QString());
    }

    // Counting filtered records reads all of them anyway: past the first page, one ordered
    // pass over their ids gives the count, the place of a positioned record and the page.
    // Once the count is known, a page in a fixed order is read on its own.
    const bool ordered = request.sorted;
    const bool countKnown =
        ordered && !where.isEmpty() && m_counts.kept(db(), table, where).has_value();
    const bool wholeOrder =
        !where.isEmpty() && pageSize > 0 && ((offset > 0 && !countKnown) || positionFlag == 0);
    int filtered = 0;
    pageRows rows;
    if (wholeOrder) {
        QVector<qlonglong> ids;
        if (!readOrderedIds(table, tail, std::nullopt, &ids)) {
            report(Err::ReadData());
            return QString();
        }
        filtered = ids.size();
        m_counts.keep(db(), table, where, filtered);
        if (positionFlag == 0)
            placeOnRecord(ids, positionRecordId, pageSize, &offset, &page);
        if (filtered > 0 && !readRecords(table, columns, ids.mid(offset, pageSize), &rows)) {
            report(Err::ReadData());
            return QString();
        }
    } else {
        if (positionFlag == 0 && pageSize > 0) {
            QVector<qlonglong> ids;
            if (!readOrderedIds(table, tail, positionRecordId, &ids)) {
                report(Err::ReadData());
                return QString();
            }
            placeOnRecord(ids, positionRecordId, pageSize, &offset, &page);
        }
        // Joins for ordering are on record ids and never change how many records pass.
        if (!countRecords(table, where, &filtered))
            return QString();
        if (filtered > 0 && !readPage(table, columns, tail, pageSize, offset, &rows)) {
            report(Err::ReadData());
            return QString();
        }
    }
    if (filtered == 0) {
        currentRecordId = -1;
        return listAnswer(view, total, 0, page, QString());
    }

    currentRecordId = rows.recordIds.isEmpty() ? -1 : rows.recordIds.first().toInt();
    if (positionFlag == 0 && rows.recordIds.contains(QString::number(positionRecordId)))
        currentRecordId = positionRecordId;

    if (!fillChainedColumns(table, columns, &rows)) {
        report(Err::ReadData());
        return QString();
    }

    QStringList answerParts{view, QString::number(total), QString::number(filtered),
                            QString::number(page), rows.joined(Str::Sep4(), Str::Sep3())};
    if (!appendTotals(table, request, &answerParts))
        return QString();

    log(QStringLiteral("loadlist: %1").arg(timer.elapsed()));
    return answerParts.join(Str::Sep2());
}

// The parts every filtered page needs; a failure is reported.
bool Dera::preparePage(const QString &table, const QString &columns, const QString &filter,
                       const QString &sort, const QString *totals, pageQuery *page)
{
    page->object = tableObject(table);
    if (!page->object) {
        report(Err::WrongRequest());
        return false;
    }
    if (!parseListColumns(columns, page->object, &page->columns))
        return false;
    sqlClause condition;
    if (!processFilters(filter, &page->positionFlag, &page->positionRecordId, table, &condition)) {
        report(Err::WrongRequest());
        return false;
    }
    page->where = condition.prefixed(QStringLiteral(" WHERE "));
    if (!getWhereOrderByStr(table, sort, page->where, &page->tail, &page->sorted)) {
        report(Err::WrongRequest());
        return false;
    }
    return !totals || parseTotals(*totals, page->object, table, &page->sums);
}

bool Dera::parsePaging(const QString &text, pageSpan *span)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(Str::Sep4());
    bool sizeOk = false;
    bool offsetOk = false;
    if (parts.size() == 2) {
        span->size = parts.at(0).toInt(&sizeOk);
        span->offset = parts.at(1).toInt(&offsetOk);
    }
    // A page size of 0 or less cannot number pages.
    if (!sizeOk || !offsetOk || span->size <= 0 || span->offset < 0) {
        report(Err::WrongRequest());
        return false;
    }
    span->number = span->offset / span->size + 1;
    return true;
}

bool Dera::countRecords(const QString &table, const sqlClause &where, int *count)
{
    if (!m_counts.count(db(), table, where, count)) {
        report(Err::ReadData());
        return false;
    }
    return true;
}

// Columns "object||.field" joined by "||:", each a chain of such steps joined by "||,".
bool Dera::parseListColumns(const QString &text, const omObject *object,
                            QList<columnChain> *columns)
{
    return parseColumns(text.split(Str::Sep3(), Qt::SkipEmptyParts), Str::Sep4(), Str::Sep5(),
                        object, columns);
}

// Columns as chains of steps, each step an object id and a field id. A chain starts on the
// page's own table, whatever object id its first step names: a link object's window names its
// table by the two objects it links, and there is no table of the link object's own id.
bool Dera::parseColumns(const QStringList &items, const QString &stepSeparator,
                        const QString &partSeparator, const omObject *object,
                        QList<columnChain> *columns)
{
    for (const QString &item : items) {
        const QStringList steps = item.split(stepSeparator, Qt::SkipEmptyParts);
        if (steps.isEmpty()) {
            report(Err::WrongRequest());
            return false;
        }
        columnChain chain;
        for (const QString &step : steps) {
            const QStringList parts = step.split(partSeparator);
            if (parts.size() != 2) {
                report(Err::ReadData());
                return false;
            }
            const bool first = chain.isEmpty();
            bool objectOk = first;
            bool fieldOk = false;
            const int objectId = first ? object->id : parts.at(0).toInt(&objectOk);
            const int fieldId = parts.at(1).toInt(&fieldOk);
            const omObject *stepObject = first ? object : listObject(objectId);
            if (!objectOk || !fieldOk || !isColumn(stepObject, fieldId)) {
                report(Err::WrongRequest());
                return false;
            }
            chain << columnStep{objectId, fieldId, omObject::TableName(stepObject)};
        }
        *columns << chain;
    }
    return true;
}

// Totals "field:number" joined by "||:"; only the field id is read.
bool Dera::parseTotals(const QString &text, const omObject *object, const QString &table,
                       QStringList *sums)
{
    const QStringList items = text.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList parts = item.split(Str::Colon(), Qt::SkipEmptyParts);
        bool ok = false;
        const int fieldId = parts.size() == 2 ? parts.at(0).toInt(&ok) : -1;
        if (!ok || !isColumn(object, fieldId)) {
            report(Err::WrongRequest());
            return false;
        }
        *sums << QStringLiteral("SUM(%1)").arg(sqlClause::Column(table, fieldId));
    }
    return true;
}

// The sums over the filtered records joined by ",", as the last part of a page that asked for
// totals; false after telling that they could not be read.
bool Dera::appendTotals(const QString &table, const pageQuery &page, QStringList *answerParts)
{
    if (page.sums.isEmpty())
        return true;
    sqlClause select(
        QStringLiteral("SELECT %1 FROM %2").arg(page.sums.join(QStringLiteral(", ")), table));
    select += page.where;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!select.prepare(query) || !query.exec() || !query.next()) {
        report(Err::ReadData());
        return false;
    }
    QStringList values;
    for (int i = 0; i < page.sums.size(); ++i)
        values << query.value(i).toString();
    *answerParts << values.join(Str::Comma());
    return true;
}

QString Dera::pageRows::joined(const QString &cellSeparator, const QString &rowSeparator) const
{
    QStringList lines;
    lines.reserve(grid.size());
    for (const QStringList &row : grid)
        lines << row.join(cellSeparator);
    return lines.join(rowSeparator);
}

// The ids of the filtered records in page order; with a record to stop at, up to that record.
bool Dera::readOrderedIds(const QString &table, const sqlClause &tail,
                          std::optional<qlonglong> stopAt, QVector<qlonglong> *ids)
{
    sqlClause scan(QStringLiteral("SELECT %1 FROM %2").arg(sqlClause::Column(table, 0), table));
    scan += tail;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!scan.prepare(query) || !query.exec())
        return false;
    while (query.next()) {
        ids->append(query.value(0).toLongLong());
        if (stopAt && ids->constLast() == *stopAt)
            break;
    }
    return true;
}

bool Dera::readPage(const QString &table, const QList<columnChain> &columns, const sqlClause &tail,
                    int pageSize, int offset, pageRows *rows)
{
    sqlClause select(QStringLiteral("SELECT %1 FROM %2")
                         .arg(selectList(table, columns).join(QStringLiteral(", ")), table));
    select += tail;
    if (pageSize > 0)
        select += sqlClause(QStringLiteral(" LIMIT ? OFFSET ?"), {pageSize, offset});
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!select.prepare(query) || !query.exec())
        return false;
    rows->grid.reserve(pageSize > 0 ? pageSize : 256);
    while (query.next())
        appendRow(query, columns, rows);
    return true;
}

// The records of the ids, in the order of the ids.
bool Dera::readRecords(const QString &table, const QList<columnChain> &columns,
                       const QVector<qlonglong> &ids, pageRows *rows)
{
    const QString names = selectList(table, columns).join(QStringLiteral(", "));
    pageRows found;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    for (int start = 0; start < ids.size(); start += LookupChunk) {
        const QVector<qlonglong> chunk = ids.mid(start, LookupChunk);
        QVariantList bound;
        for (const qlonglong id : chunk)
            bound << id;
        const sqlClause select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                   .arg(names, table, sqlClause::Column(table, 0),
                                        sqlClause::Placeholders(chunk.size())),
                               bound);
        if (!select.prepare(query) || !query.exec())
            return false;
        while (query.next())
            appendRow(query, columns, &found);
    }
    QHash<QString, int> rowOf;
    for (int i = 0; i < found.recordIds.size(); ++i)
        rowOf.insert(found.recordIds.at(i), i);
    for (const qlonglong id : ids) {
        const int i = rowOf.value(QString::number(id), -1);
        if (i < 0)
            continue;
        rows->recordIds << found.recordIds.at(i);
        rows->grid << found.grid.at(i);
    }
    return true;
}

bool Dera::fillChainedColumns(const QString &table, const QList<columnChain> &columns,
                              pageRows *rows)
{
    for (int c = 0; c < columns.size(); ++c) {
        const columnChain &chain = columns.at(c);
        if (chain.size() < 2)
            continue;
        QStringList values = rows->recordIds;
        for (int s = 0; s < chain.size(); ++s) {
            const columnStep &step = chain.at(s);
            QHash<QString, QString> found;
            if (!lookupValues(db(), s == 0 ? table : stepTable(step), step.fieldId, values, &found))
                return false;
            for (QString &value : values)
                value = found.value(value);
        }
        for (int r = 0; r < rows->grid.size(); ++r)
            rows->grid[r][c] = values.at(r);
    }
    return true;
}

QString Dera::LoadDetail(const QString &view, const QString &columns)
{
    if (currentRecordId == -1)
        return QString();
    const QStringList items = columns.split(Str::Sep3(), Qt::SkipEmptyParts);
    QStringList cells = QVector<QString>(items.size()).toList();

    // Direct columns grouped by table, in the order the tables first occur. A chain's first
    // step names its table as the windows do: an object id, or "a_b" for a link object.
    QStringList tableOrder;
    QHash<QString, QList<QPair<int, int>>> direct;
    QList<QPair<int, columnChain>> chained;
    for (int i = 0; i < items.size(); ++i) {
        const QStringList steps = items.at(i).split(Str::Sep4(), Qt::SkipEmptyParts);
        if (steps.isEmpty()) {
            report(Err::ReadData());
            return QString();
        }
        columnChain chain;
        for (const QString &step : steps) {
            const QStringList parts = step.split(Str::Sep5());
            bool fieldOk = false;
            const QString objectText = parts.size() == 2 ? parts.at(0) : QString();
            const int fieldId = parts.size() == 2 ? parts.at(1).toInt(&fieldOk) : -1;
            const omObject *stepObject = chain.isEmpty()
                                             ? tableObject(QStringLiteral("t") + objectText)
                                             : listObject(objectText);
            if (!fieldOk || !isColumn(stepObject, fieldId)) {
                report(Err::WrongRequest());
                return QString();
            }
            chain << columnStep{stepObject->id, fieldId, omObject::TableName(stepObject)};
        }
        if (chain.size() == 1) {
            const QString &table = chain.first().table;
            if (!direct.contains(table))
                tableOrder << table;
            direct[table] << qMakePair(i, chain.first().fieldId);
        } else {
            chained << qMakePair(i, chain);
        }
    }

    QSqlQuery query(db());
    query.setForwardOnly(true);
    for (const QString &table : qAsConst(tableOrder)) {
        const QList<QPair<int, int>> &wanted = direct.value(table);
        QStringList names;
        for (const auto &item : wanted)
            names << QStringLiteral("f%1").arg(item.second);
        const sqlClause select(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                                   .arg(names.join(QStringLiteral(", ")), table),
                               {currentRecordId});
        if (!select.prepare(query) || !query.exec()) {
            report(Err::ReadData());
            return QString();
        }
        if (query.next()) {
            for (int k = 0; k < wanted.size(); ++k)
                cells[wanted.at(k).first] = reduceQuotes(query.value(k).toString());
        }
    }

    for (const auto &item : qAsConst(chained)) {
        QString value = QString::number(currentRecordId);
        for (const columnStep &step : item.second) {
            if (value.isEmpty())
                break;
            const sqlClause select(QStringLiteral("SELECT f%2 FROM %1 WHERE f0==?")
                                       .arg(stepTable(step))
                                       .arg(step.fieldId),
                                   {sqlClause::RecordKey(value)});
            if (!select.prepare(query) || !query.exec()) {
                report(Err::ReadData());
                return QString();
            }
            value = query.next() ? query.value(0).toString() : QString();
        }
        cells[item.first] = value;
    }
    return Str::FMT3().arg(Str::Sep2(), view, cells.join(Str::Sep4()));
}
