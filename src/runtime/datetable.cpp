#include "runtime/datetable.h"

#include "core/enums.h"
#include "core/str.h"

#include <QDate>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace {
struct record
{
    QString id;
    int day = 0;
    QString key;
    QString rowText;
    QString value;
};
} // namespace

bool dateTable::ParseAnswer(const QString &part, QStringList *headers, QStringList *rows,
                            QString *totals)
{
    const QStringList fields = part.split(Str::Sep2());
    if ((fields.size() != 5 && fields.size() != 6) || fields.at(0) != QLatin1String("T"))
        return false;
    *headers = fields.at(3).split(Str::Sep3(), Qt::SkipEmptyParts);
    *rows = fields.at(4).split(Str::Sep3(), Qt::SkipEmptyParts);
    *totals = fields.value(5);
    return true;
}

void dateTable::FilterRange(const QMultiHash<QString, QString> &filter, int fieldId, int *firstDay,
                            int *lastDay)
{
    const QList<QString> values = filter.values(QString::number(Enums::FT_Date));
    for (const QString &value : values) {
        const QStringList halves = value.split(Str::Sep5());
        if (halves.size() != 2 || halves.at(0).toInt() != fieldId)
            continue;
        const QStringList days = halves.at(1).split(Str::Semicolon());
        bool ok = false;
        const int begin = days.value(0).toInt(&ok);
        if (ok && begin > 0)
            *firstDay = begin;
        const int end = days.value(1).toInt(&ok);
        if (ok && end > 0)
            *lastDay = end;
    }
}

void dateTable::Clear()
{
    cutFrom = 0;
    days.clear();
    dayHeaders.clear();
    rows.clear();
    cells.clear();
}

void dateTable::Build(const Settings &settings, const QStringList &headers,
                      const QStringList &answerRows)
{
    Clear();
    QList<record> records;
    for (const QString &line : answerRows) {
        const QStringList parts = line.split(Str::Sep4());
        if (parts.size() != CellsPerRow)
            continue;
        record one;
        one.id = parts.at(0);
        one.day = parts.at(1).toInt();
        one.key = parts.at(2);
        one.rowText = parts.at(3);
        one.value = settings.valueText ? settings.valueText(parts.at(4)) : parts.at(4);
        // A record without a day or a row value has no cell.
        if (one.day <= 0 || one.key.isEmpty())
            continue;
        records << one;
    }

    // A side the filter leaves open is the rows' earliest or latest day.
    int first = settings.firstDay > 0 ? settings.firstDay : 0;
    int last = settings.lastDay > 0 ? settings.lastDay : -1;
    for (const record &one : qAsConst(records)) {
        if (settings.firstDay <= 0)
            first = first == 0 ? one.day : qMin(first, one.day);
        if (settings.lastDay <= 0)
            last = qMax(last, one.day);
    }
    if (last >= first && first > 0 && last - first + 1 > MaxDays) {
        first = last - MaxDays + 1;
        cutFrom = first;
    }

    // Rows: the linked records in the answer's order, one per text; or the distinct times.
    QHash<QString, int> rowOfText;
    if (settings.rowsByObject) {
        for (const QString &header : headers) {
            if (rowOfText.contains(header))
                continue;
            rowOfText.insert(header, rows.size());
            Row row;
            row.header = settings.rowText ? settings.rowText(header) : header;
            rows << row;
        }
        for (const record &one : qAsConst(records)) {
            const int r = rowOfText.value(one.rowText, -1);
            if (r >= 0 && rows.at(r).key.isEmpty())
                rows[r].key = one.key;
        }
    } else {
        QStringList times;
        for (const record &one : qAsConst(records)) {
            if (!times.contains(one.key))
                times << one.key;
        }
        std::sort(times.begin(), times.end());
        if (!settings.rowsAscending)
            std::reverse(times.begin(), times.end());
        for (const QString &time : qAsConst(times)) {
            rowOfText.insert(time, rows.size());
            rows << Row{time, settings.rowText ? settings.rowText(time) : time};
        }
    }

    for (int day = first; day <= last && day > 0; ++day)
        days << day;
    if (!settings.daysAscending)
        std::reverse(days.begin(), days.end());

    QHash<int, int> columnOfDay;
    for (int c = 0; c < days.size(); ++c)
        columnOfDay.insert(days.at(c), c);
    QVector<QVector<Cell>> grid(rows.size(), QVector<Cell>(days.size()));
    for (const record &one : qAsConst(records)) {
        const int r = rowOfText.value(settings.rowsByObject ? one.rowText : one.key, -1);
        const int c = columnOfDay.value(one.day, -1);
        if (r < 0 || c < 0)
            continue;
        grid[r][c].texts << one.value;
        grid[r][c].ids << one.id;
    }

    QVector<bool> keepDay(days.size(), settings.showEmptyDays);
    QVector<bool> keepRow(rows.size(), settings.showEmptyRows);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < days.size(); ++c) {
            if (!grid.at(r).at(c).ids.isEmpty())
                keepDay[c] = keepRow[r] = true;
        }
    }
    QList<int> keptDays;
    for (int c = 0; c < days.size(); ++c) {
        if (keepDay.at(c))
            keptDays << days.at(c);
    }
    QList<Row> keptRows;
    for (int r = 0; r < rows.size(); ++r) {
        if (!keepRow.at(r))
            continue;
        keptRows << rows.at(r);
        QVector<Cell> line;
        for (int c = 0; c < days.size(); ++c) {
            if (keepDay.at(c))
                line << grid.at(r).at(c);
        }
        cells << line;
    }
    days = keptDays;
    rows = keptRows;
    for (int day : qAsConst(days))
        dayHeaders << QDate::fromJulianDay(day).toString(settings.dayMonthFormat);
}

QPair<int, int> dateTable::CellOf(const QString &recId) const
{
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells.at(r).size(); ++c) {
            if (cells.at(r).at(c).ids.contains(recId))
                return qMakePair(r, c);
        }
    }
    return qMakePair(-1, -1);
}
