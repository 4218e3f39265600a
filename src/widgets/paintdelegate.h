#pragma once

#include <QStyledItemDelegate>

class QTableView;

// Paints the cells of the program's record tables: a cell whose background role holds a colour
// name is filled with that colour (opaque white while selected), its text and picture drawn
// inside small margins, with thin grey lines along its edges. Other cells are painted the
// standard way. A text cut short to its cell shows whole in the cell's tooltip.
class PaintDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PaintDelegate(QObject *table);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // Room for the text inside the margins this delegate draws it in.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // After sizing the columns to their contents: no column is wider than a share of the
    // view, so that one long text cannot push the headers and the other columns out of sight.
    static void CapColumnWidths(QTableView *table);
    static int ColumnWidthCap(const QTableView *table);

    // The tooltip of a cut text shows up to this many characters of it.
    static constexpr int TipLimit = 2000;
    static QString TipText(const QString &text);

    static constexpr int TextMargin = 4;
    static constexpr int PictureMargin = 7;
    static const char *const LineColour;
};
