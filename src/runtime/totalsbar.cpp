#include "runtime/totalsbar.h"

#include "runtime/listtotals.h"
#include "widgets/ctrltotal.h"
#include "widgets/flowlayout.h"

#include <QTableView>

namespace {
constexpr int DefaultWidth = 100;
}

totalsBar::totalsBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("totalsBar"));
    setLayout(new FlowLayout(-1, 4, 2));
    hide();
}

ctrlTotal *totalsBar::AddCell(const QString &key, const QString &caption, const QString &suffix,
                              int decimals, int column)
{
    auto *cell = new ctrlTotal(key, caption, suffix, decimals, DefaultWidth, this);
    cell->setObjectName(QStringLiteral("ctrlTotal_%1").arg(key));
    layout()->addWidget(cell);
    m_cells << cell;
    m_columns << column;
    show();
    return cell;
}

void totalsBar::SetValues(const QStringList &values)
{
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->SetValue(listTotals::Format(values.value(i), m_cells.at(i)->Decimals()));
}

void totalsBar::Clear()
{
    for (ctrlTotal *cell : qAsConst(m_cells))
        cell->Clear();
}

void totalsBar::FollowColumns(const QTableView *table)
{
    for (int i = 0; i < m_cells.size(); ++i) {
        const int column = m_columns.at(i);
        if (column >= 0 && table->columnWidth(column) > 0)
            m_cells.at(i)->SetWidth(table->columnWidth(column));
    }
    layout()->invalidate();
}
