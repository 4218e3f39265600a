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
#include <QSet>

#include <cstring>

// Named, not anonymous: Dera::exportCursor holds these, and a class with linkage must not
// hold a type that has none.
namespace csvExport {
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

// Cells of link columns already walked to while the chunks of one list follow one another:
// the values of linked records per step, and per column the cells by the link's first value.
struct linkCells
{
    linkWalk::memo steps;
    QHash<int, QHash<qint64, QByteArray>> byValue;
};
} // namespace csvExport

namespace {
using csvExport::exportColumn;
using csvExport::linkCells;

constexpr int ExportFields = 7;
// Rows read ahead at a time while the chunks of one list follow one another: a chunk of the
// object window is ten rows, and reading so few at a time costs more than the rows.
constexpr int ReadAhead = 1000;

// SQLite binds at most 999 parameters in one statement.
constexpr int IdsPerQuery = 500;

// Cells of a link column a cursor keeps, by the link's value, before it starts again.
constexpr int LinkCellsKept = 200000;

// The fields of a request as they were sent. The separator is ASCII, so the pieces are the
// UTF-8 of the fields that splitting the decoded text gives.
QVector<QByteArray> requestFields(const QByteArray &data)
{
    const QByteArray separator = Str::baSep2();
    QVector<QByteArray> fields;
    int from = 0;
    for (int at = data.indexOf(separator); at >= 0; at = data.indexOf(separator, from)) {
        fields << data.mid(from, at - from);
        from = at + separator.size();
    }
    fields << data.mid(from);
    return fields;
}

// Appends a cell's UTF-8 with every double quote doubled.
void appendDoubledQuotes(const char *cell, int size, QByteArray *line)
{
    const char *end = cell + size;
    while (cell < end) {
        const auto *quote = static_cast<const char *>(std::memchr(cell, '"', size_t(end - cell)));
        if (!quote) {
            line->append(cell, int(end - cell));
            return;
        }
        line->append(cell, int(quote + 1 - cell));
        line->append('"');
        cell = quote + 1;
    }
}

// The rows of one read-ahead block as read with the records, by their place in the block: the
// UTF-8 of the direct cells one after another, and the first values of the links read with
// them.
class exportBlock
{
public:
    exportBlock(int rows, int width)
        : m_width(width), m_starts(rows, 0), m_ends(rows * width, 0), m_linkValues(rows * width, 0),
          m_present(rows, false)
    {}

    // Takes the rows of the records; those of ids not in the block are left out.
    bool read(bulkStatement &records, const QList<exportColumn> &columns,
              const QHash<qlonglong, int> &placeOf)
    {
        while (records.next()) {
            const int place = placeOf.value(records.integer(0), -1);
            if (place < 0 || m_present.at(place))
                continue;
            m_present[place] = true;
            m_starts[place] = m_texts.size();
            for (int c = 0; c < m_width; ++c) {
                const exportColumn &column = columns.at(c);
                if (column.selected >= 0 && column.steps.isEmpty())
                    records.appendText(column.selected, &m_texts);
                else if (column.selected >= 0)
                    m_linkValues[place * m_width + c] = records.integer(column.selected);
                m_ends[place * m_width + c] = m_texts.size();
            }
        }
        return records.error().isEmpty();
    }

    int rows() const { return m_present.size(); }
    bool present(int place) const { return m_present.at(place); }
    const QVector<bool> &presence() const { return m_present; }
    QByteArray cell(int place, int column) const
    {
        const int from = column == 0 ? m_starts.at(place) : m_ends.at(place * m_width + column - 1);
        return QByteArray::fromRawData(m_texts.constData() + from,
                                       m_ends.at(place * m_width + column) - from);
    }
    qint64 linkValue(int place, int column) const
    {
        return m_linkValues.at(place * m_width + column);
    }

private:
    int m_width;
    QByteArray m_texts;
    QVector<int> m_starts;
    QVector<int> m_ends;
    QVector<qint64> m_linkValues;
    QVector<bool> m_present;
};

// The cells of a link column read with the records, walked from each distinct first value
// once; a link query that fails leaves the column empty.
QVector<QByteArray> cellsByLinkValue(const QSqlDatabase &db, const exportColumn &column, int c,
                                     const exportBlock &block, linkCells *known)
{
    QVector<QByteArray> cells(block.rows());
    QHash<qint64, QByteArray> &cellOf = known->byValue[c];
    if (cellOf.size() > LinkCellsKept)
        cellOf.clear();
    QVector<qint64> unknown;
    QSet<qint64> seen;
    for (int place = 0; place < block.rows(); ++place) {
        const qint64 value = block.linkValue(place, c);
        if (block.present(place) && !cellOf.contains(value) && !seen.contains(value)) {
            seen.insert(value);
            unknown << value;
        }
    }
    if (!unknown.isEmpty()) {
        QStringList values;
        values.reserve(unknown.size());
        for (qint64 value : qAsConst(unknown))
            values << QString::number(value);
        if (!linkWalk::follow(db, column.walk, &values, &known->steps))
            return cells;
        for (int i = 0; i < unknown.size(); ++i)
            cellOf.insert(unknown.at(i), values.at(i).toUtf8());
    }
    for (int place = 0; place < block.rows(); ++place) {
        if (block.present(place))
            cells[place] = cellOf.value(block.linkValue(place, c));
    }
    return cells;
}

// The cells of a link column walked from the id column's values (none when the id column is
// itself a link).
QVector<QByteArray> cellsFromIdColumn(const QSqlDatabase &db, const exportColumn &column,
                                      const exportColumn &idColumn, int idPlace,
                                      const exportBlock &block)
{
    const bool direct = idColumn.selected >= 0 && idColumn.steps.isEmpty();
    QStringList values;
    QVector<int> places;
    for (int place = 0; place < block.rows(); ++place) {
        if (!block.present(place))
            continue;
        values << (direct ? QString::fromUtf8(block.cell(place, idPlace)) : QString());
        places << place;
    }
    linkWalk::follow(db, column.walk, &values);
    QVector<QByteArray> cells(block.rows());
    for (int i = 0; i < places.size(); ++i)
        cells[places.at(i)] = values.at(i).toUtf8();
    return cells;
}
} // namespace

struct Dera::exportCursor
{
    // The request's fields 1 to 4 as sent; the chunks of one list share them.
    QByteArray key;
    qlonglong nextOffset = -1;
    QString table;
    QList<exportColumn> columns;
    int idColumn = 0;
    QVector<qlonglong> ids;
    // Answer rows read ahead, from the row of the list at `first` on; a record deleted since
    // the ids were read has no row.
    qlonglong first = 0;
    QVector<QByteArray> lines;
    QVector<bool> present;
    linkCells links;
    // The records by a list of ids, or by a range of ids when the rows lie close together.
    std::unique_ptr<bulkStatement> byIds;
    std::unique_ptr<bulkStatement> byRange;
};

void Dera::ExportCSV(const QByteArray &data)
{
    const QVector<QByteArray> fields = requestFields(data);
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
    const int limit = QString::fromUtf8(fields.at(5)).toInt(&limitOk);
    const qlonglong offset = qMax(0LL, QString::fromUtf8(fields.at(6)).toLongLong(&offsetOk));
    if (!limitOk || !offsetOk) {
        refuse();
        return;
    }
    const QByteArray tag = QString::fromUtf8(fields.at(0)).toUtf8() + Str::baSep2();

    // The ids of the whole list are read with its first chunk and kept for the chunks that
    // follow, so a chunk costs the same wherever it lies in the list; a chunk that does not
    // follow the one before starts afresh.
    QByteArray key = fields.at(1);
    for (int i = 2; i <= 4; ++i)
        key += Str::baSep2() + fields.at(i);
    const bool follows = offset > 0 && m_exportCursor && m_exportCursor->key == key &&
                         m_exportCursor->nextOffset == offset;
    if (!follows) {
        m_exportCursor.reset();
        auto cursor = std::make_shared<exportCursor>();
        cursor->key = key;
        cursor->table = QString::fromUtf8(fields.at(1));
        const omObject *object = tableObject(cursor->table);
        int positionFlag = -1;
        int positionRecordId = -1;
        sqlClause condition;
        sqlClause tail;
        if (!object ||
            !processFilters(QString::fromUtf8(fields.at(3)), &positionFlag, &positionRecordId,
                            cursor->table, &condition) ||
            !getWhereOrderByStr(cursor->table, QString::fromUtf8(fields.at(4)),
                                condition.prefixed(QStringLiteral(" WHERE ")), &tail)) {
            refuse();
            return;
        }
        if (!readOrderedIds(cursor->table, tail, std::nullopt, &cursor->ids) ||
            cursor->ids.isEmpty()) {
            answer(Enums::RC_ExportCsv, QString());
            return;
        }
        if (!readExportColumns(QString::fromUtf8(fields.at(2)), object, cursor.get())) {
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
        answerUtf8(Enums::RC_ExportCsv, tag);
        return;
    }
    const QByteArray lineEnd = Str::NewLineCRLF().toLatin1();
    QByteArray rows = tag;
    int size = rows.size();
    for (qlonglong i = offset; i < end; ++i)
        size += cursor.lines.at(int(i - cursor.first)).size() + 2;
    rows.reserve(size);
    bool first = true;
    for (qlonglong i = offset; i < end; ++i) {
        const int at = int(i - cursor.first);
        if (!cursor.present.at(at))
            continue;
        if (!first)
            rows += lineEnd;
        first = false;
        rows += cursor.lines.at(at);
    }
    answerUtf8(Enums::RC_ExportCsv, rows);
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
    if (!cursor->byIds) {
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
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                   .arg(names.join(Str::CommaSpace()), cursor->table);
        cursor->byIds = std::make_unique<bulkStatement>(
            db(), select + QStringLiteral("f0 IN (%1)").arg(linkWalk::placeholders(IdsPerQuery)));
        cursor->byRange =
            std::make_unique<bulkStatement>(db(), select + QStringLiteral("f0 BETWEEN ? AND ?"));
    }
    if (!cursor->byIds->isValid() || !cursor->byRange->isValid())
        return false;

    const QVector<qlonglong> ids = cursor->ids.mid(int(offset), int(count));
    QHash<qlonglong, int> placeOf;
    placeOf.reserve(ids.size());
    qlonglong low = ids.isEmpty() ? 0 : ids.first();
    qlonglong high = low;
    for (int i = 0; i < ids.size(); ++i) {
        placeOf.insert(ids.at(i), i);
        low = qMin(low, ids.at(i));
        high = qMax(high, ids.at(i));
    }

    // Rows that lie close together in the table are read in one range, skipping the few
    // between them that the list leaves out; others by their ids.
    const int width = columns.size();
    exportBlock block(ids.size(), width);
    if (quint64(high) - quint64(low) < quint64(2 * ids.size())) {
        bulkStatement &records = *cursor->byRange;
        records.bindInt64(0, low);
        records.bindInt64(1, high);
        if (!block.read(records, columns, placeOf))
            return false;
    } else {
        bulkStatement &records = *cursor->byIds;
        for (int start = 0; start < ids.size(); start += IdsPerQuery) {
            for (int i = 0; i < IdsPerQuery; ++i) {
                if (start + i < ids.size())
                    records.bindInt64(i, ids.at(start + i));
                else
                    records.bindNull(i);
            }
            if (!block.read(records, columns, placeOf))
                return false;
        }
    }

    // Links: from the value read with the record, or from the id column's value.
    QVector<QVector<QByteArray>> walked(width);
    for (int c = 0; c < width; ++c) {
        const exportColumn &column = columns.at(c);
        if (column.steps.isEmpty())
            continue;
        walked[c] = column.selected >= 0
                        ? cellsByLinkValue(db(), column, c, block, &cursor->links)
                        : cellsFromIdColumn(db(), column, columns.at(cursor->idColumn),
                                            cursor->idColumn, block);
    }

    // The rows go in the order of the ids, less those deleted meanwhile.
    const QByteArray cellSeparator = Str::Sep3().toLatin1();
    cursor->lines.resize(ids.size());
    cursor->present = block.presence();
    for (int place = 0; place < ids.size(); ++place) {
        if (!block.present(place))
            continue;
        QByteArray &line = cursor->lines[place];
        bool first = true;
        for (int c = 0; c < width; ++c) {
            if (c == cursor->idColumn)
                continue;
            if (!first)
                line += cellSeparator;
            first = false;
            const QByteArray cell =
                columns.at(c).steps.isEmpty() ? block.cell(place, c) : walked.at(c).at(place);
            appendDoubledQuotes(cell.constData(), cell.size(), &line);
        }
    }
    return true;
}
