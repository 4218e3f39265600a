#pragma once

// The plain baselines' way of showing rows: a bare QTableWidget filled straight from a query.
#include <QSqlQuery>
#include <QTableWidget>
#include <QVariant>

namespace benchTable {

// Every row of the query into the table (the query's first column is the record id, kept on
// the row's first cell), columns sized, the first row selected and the table painted; the
// number of rows.
inline int Fill(QTableWidget &table, QSqlQuery &query, int columns)
{
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setRowCount(0);
    int row = 0;
    while (query.next()) {
        table.insertRow(row);
        for (int column = 0; column < columns; ++column)
            table.setItem(row, column, new QTableWidgetItem(query.value(column + 1).toString()));
        table.item(row, 0)->setData(Qt::UserRole, query.value(0));
        ++row;
    }
    table.resizeColumnsToContents();
    table.setUpdatesEnabled(true);
    table.selectRow(0);
    table.viewport()->repaint();
    return row;
}

} // namespace benchTable
