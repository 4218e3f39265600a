#include "widgets/paintdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

namespace {
// A column sized to its contents takes at most half the view, and never less than this.
constexpr int ColumnShareDivisor = 2;
constexpr int MinimumColumnCap = 240;
// A run of this many characters without a blank gets a chance to break, so that the tooltip
// wraps within the screen.
constexpr int LongestRun = 60;
} // namespace

const char *const PaintDelegate::LineColour = "#66666666";

PaintDelegate::PaintDelegate(QObject *table) : QStyledItemDelegate(table) {}

void PaintDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    const QColor colour(background.type() == QVariant::String ? background.toString() : QString());
    if (!colour.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(cell.adjusted(0, 0, -1, -1), selected ? QColor(Qt::white) : colour);

    QRect textRect = cell.adjusted(TextMargin, 0, -TextMargin, 0);
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        QStyleOptionViewItem box(option);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QSize size =
            style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, widget).size();
        box.rect =
            QRect(QPoint(textRect.left(), cell.top() + (cell.height() - size.height()) / 2), size);
        box.state = option.state & ~QStyle::State_HasFocus;
        box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
        textRect.setLeft(box.rect.right() + TextMargin);
    }
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QPixmap>()) {
        const QPixmap picture = decoration.value<QPixmap>();
        const int side = qMax(1, cell.height() - PictureMargin);
        if (!picture.isNull()) {
            const QPixmap scaled =
                picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter->drawPixmap(textRect.left(), cell.top() + (cell.height() - scaled.height()) / 2,
                                scaled);
            textRect.setLeft(textRect.left() + scaled.width() + TextMargin);
        }
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int flags =
            alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(textRect, flags,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    }
    painter->setPen(QColor(QString::fromLatin1(LineColour)));
    painter->drawLine(cell.topLeft(), cell.topRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
}

QSize PaintDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const int needed = option.fontMetrics.horizontalAdvance(text) + 2 * TextMargin + 2;
        size.setWidth(qMax(size.width(), needed));
    }
    return size;
}

bool PaintDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int room = option.rect.width() - 2 * TextMargin;
        if (!text.isEmpty() && option.fontMetrics.horizontalAdvance(text) > room) {
            QToolTip::showText(event->globalPos(), TipText(text), view, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QString PaintDelegate::TipText(const QString &text)
{
    QString tip = text.left(TipLimit);
    if (text.size() > TipLimit)
        tip += QChar(0x2026);
    static const QRegularExpression run(QStringLiteral("(\\S{%1})").arg(LongestRun));
    tip.replace(run, QStringLiteral("\\1") + QChar(0x200B));
    // Rich text wraps at blanks and at the break chances.
    return QStringLiteral("<p>%1</p>").arg(tip.toHtmlEscaped());
}

int PaintDelegate::ColumnWidthCap(const QTableView *table)
{
    return qMax(MinimumColumnCap, table->viewport()->width() / ColumnShareDivisor);
}

void PaintDelegate::CapColumnWidths(QTableView *table)
{
    const int cap = ColumnWidthCap(table);
    QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (table->columnWidth(column) > cap)
            table->setColumnWidth(column, cap);
    }
}
