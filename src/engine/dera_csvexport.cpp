// CSV export chunks (14): the next records of a list under its filters and order, with the
// values that link columns reach.
#include "engine/dera.h"

#include "core/err.h"
#include "core/str.h"
#include "engine/linkwalk.h"
#include "engine/sqlclause.h"
#include "model/omobject.h"
#include "storage/bulkstatement.h"

#include <QHash>

namespace {
constexpr int ExportFields = 7;
// Rows read ahead at a time while the chunks of one list follow one another: a chunk of the
// object window is ten rows, and reading so few at a time costs more than the rows.
constexpr int ReadAhead = 1000;

// SQLite binds at most 999 parameters in one statement.
constexpr int IdsPerQuery = 500;

// One column of the export: a field of the list's table, or a chain of link steps.
struct exportColumn
{
    int fieldId = -1;
    QList<linkWalk::step> steps;
    // How the rows are read: the place of the column's value, or of its link's first value,
    // among the columns read with the records (-1: none), and the steps left to follow.
    int selected = -1;
    QList<linkWalk::step> walk;
};

QString doubledQuotes(QString value)
{
    return value.replace(Str::DblQuote(), QStringLiteral("\"\""));
}
} // namespace

struct Dera::exportCursor
{
    // The request less its tag and position; the chunks of one list share it.
    QString key;
    qlonglong nextOffset = -1;
    QString table;
    QList<exportColumn> columns;
    int idColumn = 0;
    QVector<qlonglong> ids;
    // Rows of the answer read ahead, from the row of the list at `first` on; a record deleted
    // since the ids were read has no row.
    qlonglong first = 0;
    QStringList lines;
    QVector<bool> present;
    // Values of linked records read for earlier rows.
    linkWalk::memo links;
    // The query of the records by their ids, made with the first rows.
    std::unique_ptr<bulkStatement> records;
};

void Dera::ExportCSV(const QByteArray &data)
{
    const QStringList fields = QString::fromUtf8(data).split(Str::Sep2());
    auto refuse = [this] {
        m_exportCursor.reset();
        answer(Enums::RC_CsvExportFailed, Err::WrongRequest());
    };
    if (fields.size() != ExportFields) {
        refuse();
        return;
    }
    bool limitOk = false;
    bool offsetOk = false;
    const int limit = fields.at(5).toInt(&limitOk);
    const qlonglong offset = qMax(0LL, fields.at(6).toLongLong(&offsetOk));
    if (!limitOk || !offsetOk) {
        refuse();
        return;
    }

    // The ids of the whole list are read with its first chunk and kept for the chunks that
    // follow, so a chunk costs the same wherever it lies in the list; a chunk that does not
    // follow the one before starts afresh.
    const QString key = fields.mid(1, 4).join(Str::Sep2());
    const bool follows = offset > 0 && m_exportCursor && m_exportCursor->key == key &&
                         m_exportCursor->nextOffset == offset;
    if (!follows) {
        m_exportCursor.reset();
        auto cursor = std::make_shared<exportCursor>();
        cursor->key = key;
        cursor->table = fields.at(1);
        const omObject *object = tableObject(cursor->table);
        int positionFlag = -1;
        int positionRecordId = -1;
        sqlClause condition;
        sqlClause tail;
        if (!object ||
            !processFilters(fields.at(3), &positionFlag, &positionRecordId, cursor->table,
                            &condition) ||
            !getWhereOrderByStr(cursor->table, fields.at(4),
                                condition.prefixed(QStringLiteral(" WHERE ")), &tail)) {
            refuse();
            return;
        }
        if (!readOrderedIds(cursor->table, tail, std::nullopt, &cursor->ids) ||
            cursor->ids.isEmpty()) {
            answer(Enums::RC_ExportCsv, QString());
            return;
        }
        if (!readExportColumns(fields.at(2), object, cursor.get())) {
            refuse();
            return;
        }
        m_exportCursor = cursor;
    }
    exportCursor &cursor = *m_exportCursor;
    cursor.nextOffset = limit < 0 ? -1 : offset + limit;

    const qlonglong total = cursor.ids.size();
    const qlonglong end = limit < 0 ? total : qMin(total, offset + limit);
    const bool held = offset >= cursor.first && end <= cursor.first + cursor.lines.size();
    if (offset < end && !held &&
        !readExportRows(&cursor, offset,
                        limit < 0 ? end - offset : qMax<qlonglong>(limit, ReadAhead))) {
        m_exportCursor.reset();
        answer(Enums::RC_ExportCsv, fields.at(0) + Str::Sep2());
        return;
    }
    QStringList lines;
    for (qlonglong i = offset; i < end; ++i) {
        const int at = int(i - cursor.first);
        if (cursor.present.at(at))
            lines << cursor.lines.at(at);
    }
    answer(Enums::RC_ExportCsv, fields.at(0) + Str::Sep2() + lines.join(Str::NewLineCRLF()));
}

// Column descriptors "object||.field", or chains of them joined by "||,", joined by "||:".
bool Dera::readExportColumns(const QString &text, const omObject *object, exportCursor *cursor)
{
    cursor->idColumn = -1;
    const QStringList descriptors = text.split(Str::Sep3(), Qt::SkipEmptyParts);
    for (const QString &descriptor : descriptors) {
        const QStringList steps = descriptor.split(Str::Sep4(), Qt::SkipEmptyParts);
        if (steps.isEmpty())
            return false;
        exportColumn column;
        for (const QString &step : steps) {
            const QStringList parts = step.split(Str::Sep5());
            bool ok = false;
            const int fieldId = parts.size() == 2 ? parts.at(1).toInt(&ok) : -1;
            // A single step reads the list's own table, whatever object it names.
            const omObject *stepObject =
                steps.size() == 1 ? object : tableObject(parts.value(0).prepend(QLatin1Char('t')));
            if (!ok || !isColumn(stepObject, fieldId))
                return false;
            column.fieldId = fieldId;
            if (steps.size() > 1)
                column.steps << linkWalk::step{omObject::TableName(stepObject), fieldId};
        }
        if (column.steps.isEmpty() && column.fieldId == 0)
            cursor->idColumn = cursor->columns.size();
        cursor->columns << column;
    }
    // The rows are read after the id column; a list without columns has none.
    if (cursor->columns.isEmpty())
        return false;
    if (cursor->idColumn < 0)
        cursor->idColumn = 0;
    return true;
}

// The answer rows of `count` records of the list from `offset` on: the cells of every column
// but the id column, double quotes doubled, joined by "||:".
bool Dera::readExportRows(exportCursor *cursor, qlonglong offset, qlonglong count)
{
    cursor->first = offset;
    cursor->lines.clear();
    cursor->present.clear();
    QList<exportColumn> &columns = cursor->columns;
    if (!cursor->records) {
        // A link whose first step reads the list's own table from the record id is read with
        // the records; its walk goes on from the second step.
        const bool byRecordId = columns.at(cursor->idColumn).steps.isEmpty() &&
                                columns.at(cursor->idColumn).fieldId == 0;
        QStringList names{QStringLiteral("f0")};
        for (exportColumn &column : columns) {
            if (column.steps.isEmpty()) {
                column.selected = names.size();
                names << QStringLiteral("f%1").arg(column.fieldId);
            } else if (byRecordId && column.steps.first().table == cursor->table) {
                column.selected = names.size();
                names << QStringLiteral("f%1").arg(column.steps.first().fieldId);
                column.walk = column.steps.mid(1);
            } else {
                column.walk = column.steps;
            }
        }
        QStringList marks;
        for (int i = 0; i < IdsPerQuery; ++i)
            marks << QStringLiteral("?");
        cursor->records = std::make_unique<bulkStatement>(
            db(),
            QStringLiteral("SELECT %1 FROM %2 WHERE f0 IN (%3)")
                .arg(names.join(Str::CommaSpace()), cursor->table, marks.join(Str::CommaSpace())));
    }
    bulkStatement &records = *cursor->records;
    if (!records.isValid())
        return false;

    const QVector<qlonglong> ids = cursor->ids.mid(int(offset), int(count));
    QHash<qlonglong, int> rowOf;
    QVector<QStringList> cells;
    cells.reserve(ids.size());
    for (int start = 0; start < ids.size(); start += IdsPerQuery) {
        for (int i = 0; i < IdsPerQuery; ++i) {
            if (start + i < ids.size())
                records.bindInt64(i, ids.at(start + i));
            else
                records.bindNull(i);
        }
        while (records.next()) {
            QStringList row;
            row.reserve(columns.size());
            for (const exportColumn &column : qAsConst(columns))
                row << (column.selected >= 0 ? records.text(column.selected) : QString());
            rowOf.insert(records.text(0).toLongLong(), cells.size());
            cells << row;
        }
        if (!records.error().isEmpty())
            return false;
    }

    // Links: from the value read with the record, or from the id column's value.
    for (int c = 0; c < columns.size(); ++c) {
        const exportColumn &column = columns.at(c);
        if (column.steps.isEmpty())
            continue;
        QStringList values;
        values.reserve(cells.size());
        for (const QStringList &row : qAsConst(cells)) {
            values << (column.selected >= 0 ? QString::number(row.at(c).toLongLong())
                                            : row.at(cursor->idColumn));
        }
        // A link query that fails leaves its column empty.
        linkWalk::follow(db(), column.walk, &values,
                         column.selected >= 0 ? &cursor->links : nullptr);
        for (int r = 0; r < cells.size(); ++r)
            cells[r][c] = values.at(r);
    }

    // The rows go in the order of the ids, less those deleted meanwhile.
    cursor->lines.reserve(ids.size());
    cursor->present.fill(false, ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const int r = rowOf.value(ids.at(i), -1);
        if (r < 0) {
            cursor->lines << QString();
            continue;
        }
        const QStringList &row = cells.at(r);
        QString line;
        bool first = true;
        for (int c = 0; c < row.size(); ++c) {
            if (c == cursor->idColumn)
                continue;
            if (!first)
                line += Str::Sep3();
            first = false;
            line += row.at(c).contains(QLatin1Char('"')) ? doubledQuotes(row.at(c)) : row.at(c);
        }
        cursor->lines << line;
        cursor->present[i] = true;
    }
    return true;
}
