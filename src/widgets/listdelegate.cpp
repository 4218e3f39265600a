#include "widgets/listdelegate.h"

#include <QPainter>

ListDelegate::ListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const int rows = index.model() ? index.model()->rowCount() : 0;
    if (rows == 1)
        return;
    const QRect r = option.rect;
    int y;
    if (index.row() == 0)
        y = r.top();
    else if (index.row() == rows - 1)
        y = r.bottom();
    else
        return;
    painter->save();
    painter->setClipRect(r);
    painter->setPen(QPen(QColor(102, 102, 102, 102), 1));
    painter->drawLine(r.left() + 1, y, r.right() - 1, y);
    painter->restore();
}
