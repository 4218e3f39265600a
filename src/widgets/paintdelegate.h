#pragma once

#include <QStyledItemDelegate>

// Paints the cells of the program's record tables: a cell whose background role holds a colour
// name is filled with that colour (opaque white while selected), its text and picture drawn
// inside small margins, with thin grey lines along its edges. Other cells are painted the
// standard way.
class PaintDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PaintDelegate(QObject *table);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // Room for the text inside the margins this delegate draws it in.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int TextMargin = 4;
    static constexpr int PictureMargin = 7;
    static const char *const LineColour;
};
