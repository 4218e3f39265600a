#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QTableView;
class ctrlTotal;

// The total cells under a form's list, side by side and wrapping, each as wide as the list
// column it totals.
class totalsBar : public QWidget
{
    Q_OBJECT
public:
    explicit totalsBar(QWidget *parent = nullptr);

    // A cell under the table column (-1: no column to follow).
    ctrlTotal *AddCell(const QString &key, const QString &caption, const QString &suffix,
                       int decimals, int column);
    int Count() const { return m_cells.size(); }
    ctrlTotal *Cell(int index) const { return m_cells.value(index); }
    // The answer's totals in cell order, each with its cell's decimals; missing ones empty.
    void SetValues(const QStringList &values);
    void Clear();
    // Each cell as wide as its column of the table.
    void FollowColumns(const QTableView *table);

private:
    QList<ctrlTotal *> m_cells;
    QList<int> m_columns;
};
