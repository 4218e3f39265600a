#pragma once

#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The date-by-value table of a list form: a column per day, a row per value of the row field,
// and in each cell the value texts of the records of that day and row. Built from a "T" page
// answer whose rows carry the record id, the date as a day number, the row field's stored
// value, the row field's text and the value field's text.
class dateTable
{
public:
    struct Settings
    {
        // Rows by the linked records (the answer's header values) or by the distinct times.
        bool rowsByObject = true;
        bool daysAscending = true;
        bool rowsAscending = true;
        bool showEmptyDays = true;
        bool showEmptyRows = true;
        // The Date filter's days; 0 for a side the rows decide.
        int firstDay = 0;
        int lastDay = 0;
        QString dayMonthFormat = QStringLiteral("dd.MM");
        // The text of a row's stored or linked value; unchanged when not set.
        std::function<QString(const QString &)> rowText;
        std::function<QString(const QString &)> valueText;
    };
    struct Cell
    {
        QStringList texts;
        QStringList ids;
    };
    struct Row
    {
        // The stored value double clicks carry: the linked record id or "HHmm"; empty for a
        // linked record without bookings.
        QString key;
        QString header;
    };

    // The parts of a "T" answer; false for any other shape.
    static bool ParseAnswer(const QString &part, QStringList *headers, QStringList *rows,
                            QString *totals);

    // Number of answer cells per row: id, day, stored row value, row text, value text.
    static constexpr int CellsPerRow = 5;
    // The most days a table spans: a date typed far off must not make a column for every day
    // in between. A longer span keeps its last days.
    static constexpr int MaxDays = 366;

    // The days that the Date filter of field fieldId sets in a filter panel's filter (key to
    // "field id||.begin;end;..."); a side that the filter leaves open stays as it was.
    static void FilterRange(const QMultiHash<QString, QString> &filter, int fieldId, int *firstDay,
                            int *lastDay);

    void Build(const Settings &settings, const QStringList &headers, const QStringList &rows);
    void Clear();

    QList<int> days;
    QStringList dayHeaders;
    // When the span was longer than MaxDays: the first day kept (its earlier days were left
    // out); else 0.
    int cutFrom = 0;
    QList<Row> rows;
    // cells[row][column]
    QVector<QVector<Cell>> cells;

    // The cell that holds the record, or (-1, -1).
    QPair<int, int> CellOf(const QString &recId) const;
};
