// CSV export chunks (14): the next records of a list under its filters and order, with the
// values that link columns reach.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/linkwalk.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"

namespace {
constexpr int ExportFields = 7;

// One column of the export: a field of the list's table, or a chain of link steps.
struct exportColumn
{
    int fieldId = -1;
    QList<linkWalk::step> steps;
};

QString doubledQuotes(QString value)
{
    return value.replace(Str::DblQuote(), QStringLiteral("\"\""));
}
} // namespace

void Dera::ExportCSV(const QByteArray &data)
{
    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    auto refuse = [this] { answer(Enums::RC_CsvExportFailed, Err::WrongRequest()); };
    if (fields.size() != ExportFields) {
        refuse();
        return;
    }
    const QString &table = fields.at(1);
    const omObject *object = tableObject(table);
    bool limitOk = false;
    bool offsetOk = false;
    const int limit = fields.at(5).toInt(&limitOk);
    const int offset = qMax(0, fields.at(6).toInt(&offsetOk));
    int positionFlag = -1;
    int positionRecordId = -1;
    sqlClause condition;
    sqlClause tail;
    if (!object || !limitOk || !offsetOk ||
        !processFilters(fields.at(3), &positionFlag, &positionRecordId, table, &condition) ||
        !getWhereOrderByStr(table, fields.at(4), condition.prefixed(QStringLiteral(" WHERE ")),
                            &tail)) {
        refuse();
        return;
    }

    // The ids of the whole list are read with its first chunk and kept for the chunks that
    // follow, so a chunk costs the same wherever it lies in the list.
    const QString key = QStringList{table, fields.at(3), fields.at(4)}.join(Str::Sep1());
    if (offset == 0 || m_exportCursor.key != key || m_exportCursor.nextOffset != offset) {
        m_exportCursor = exportCursor();
        if (readOrderedIds(table, tail, std::nullopt, &m_exportCursor.ids))
            m_exportCursor.key = key;
        else
            m_exportCursor.ids.clear();
    }
    if (m_exportCursor.ids.isEmpty()) {
        m_exportCursor = exportCursor();
        answer(Enums::RC_ExportCsv, QString());
        return;
    }
    m_exportCursor.nextOffset = limit < 0 ? -1 : offset + limit;

    QList<exportColumn> columns;
    int idColumn = -1;
    const QStringList descriptors = fields.at(2).split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &descriptor : descriptors) {
        const QStringList steps = descriptor.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (steps.isEmpty()) {
            refuse();
            return;
        }
        exportColumn column;
        for (const QString &step : steps) {
            const QStringList parts = step.split(Str::Sep5());
            bool ok = false;
            const int fieldId = parts.size() == 2 ? parts.at(1).toInt(&ok) : -1;
            // A single step reads the list's own table, whatever object it names.
            const omObject *stepObject =
                steps.size() == 1 ? object : tableObject(parts.value(0).prepend(QLatin1Char('t')));
            if (!ok || !isColumn(stepObject, fieldId)) {
                refuse();
                return;
            }
            column.fieldId = fieldId;
            if (steps.size() > 1)
                column.steps << linkWalk::step{omObject::TableName(stepObject), fieldId};
        }
        if (column.steps.isEmpty() && column.fieldId == 0)
            idColumn = columns.size();
        columns << column;
    }
    if (idColumn < 0)
        idColumn = 0;

    QList<columnChain> direct;
    for (const exportColumn &column : qAsConst(columns)) {
        if (column.steps.isEmpty())
            direct << columnChain{columnStep{object->id, column.fieldId}};
    }
    const QVector<qlonglong> chunk = m_exportCursor.ids.mid(offset, limit < 0 ? -1 : limit);
    pageRows rows;
    if (!chunk.isEmpty() && !readRecords(table, direct, chunk, &rows)) {
        answer(Enums::RC_ExportCsv, fields.at(0) + Str::Sep2());
        return;
    }

    // Cells in descriptor order; link columns start from the id column's values.
    QVector<QStringList> cells(rows.grid.size());
    for (int r = 0; r < rows.grid.size(); ++r) {
        QStringList &row = cells[r];
        int next = 0;
        for (const exportColumn &column : qAsConst(columns))
            row << (column.steps.isEmpty() ? rows.grid.at(r).at(next++) : QString());
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).steps.isEmpty())
            continue;
        QStringList values;
        values.reserve(cells.size());
        for (const QStringList &row : qAsConst(cells))
            values << row.at(idColumn);
        linkWalk::follow(db(), columns.at(c).steps, &values);
        for (int r = 0; r < cells.size(); ++r)
            cells[r][c] = values.at(r);
    }

    QStringList lines;
    lines.reserve(cells.size());
    for (const QStringList &row : qAsConst(cells)) {
        QStringList out;
        for (int c = 0; c < row.size(); ++c) {
            if (c != idColumn)
                out << doubledQuotes(row.at(c));
        }
        lines << out.join(Str::Sep3());
    }
    answer(Enums::RC_ExportCsv, fields.at(0) + Str::Sep2() + lines.join(Str::NewLineCRLF()));
}
