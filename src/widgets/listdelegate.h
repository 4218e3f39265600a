#pragma once

#include <QStyledItemDelegate>

// Draws icon lists: several items get a line above the first and below the last; a lone item
// is framed by the one-item list style instead.
class ListDelegate : public QStyledItemDelegate
{
public:
    explicit ListDelegate(QObject *parent = nullptr);
    ~ListDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
