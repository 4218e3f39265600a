#include "app/tirnstyle.h"

#include "formulas/usefulfunctions.h"

#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QWindow>

#include <cmath>

TirnStyle::TirnStyle() : QProxyStyle() {}

int TirnStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    if (metric == PM_SmallIconSize)
        return 24;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void TirnStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    if (element == PE_IndicatorItemViewItemCheck) {
        painter->save();
        QRect box = option->rect;
        box.setLeft(2);
        painter->setPen(QPen(Qt::black, 1));
        painter->drawRect(box);
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        if (item && item->version > 3 && item->checkState == Qt::Checked) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(Qt::black, 3));
            const int left = 2;
            const int width = box.right() - 2 + 1;
            const int top = box.top();
            const int bottom = box.bottom();
            const QPoint start(left + 2, top + (bottom - top + 1) / 3 * 2);
            const QPoint corner(left + width / 2, bottom - 1);
            const QPoint end(left + width - 2, top + 2);
            painter->drawLine(start, corner);
            painter->drawLine(corner, end);
        }
        painter->restore();
        return;
    }
    if (element == PE_IndicatorItemViewItemDrop && !option->rect.isNull()) {
        painter->save();
        painter->setPen(QPen(m_color, 6));
        const int right = widget ? widget->width() : option->rect.right();
        painter->drawLine(0, option->rect.top(), right, option->rect.top());
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TirnStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element == CE_ToolButtonLabel && !option->rect.isNull()) {
        drawToolButtonLabel(option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TirnStyle::LabelRects(const QRect &button, const QSize &picture, int density,
                           Qt::ToolButtonStyle style, QRect *pictureRect, QRect *textRect)
{
    *pictureRect = button;
    *textRect = button;
    if (style == Qt::ToolButtonTextUnderIcon) {
        pictureRect->setHeight(density + picture.height() + 4);
        textRect->adjust(0, picture.height() + 4, 0, -1);
    } else {
        pictureRect->setWidth(picture.width() + 6);
        textRect->setLeft(textRect->left() + picture.width() + 6);
    }
}

QRect TirnStyle::LabelArea(const QRect &button, const QRect &contents)
{
    QRect area = button;
    const int left = contents.left() - button.left();
    const int right = button.right() - contents.right();
    if (right > left)
        area.setRight(button.right() - (right - left));
    else if (left > right)
        area.setLeft(button.left() + (left - right));
    return area;
}

void TirnStyle::drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    const auto *button = qobject_cast<const QToolButton *>(widget);
    if (!tool || !button)
        return;

    const QRect rect = LabelArea(button->rect(), option->rect);
    QPoint shift;
    if (tool->state & (State_Sunken | State_On))
        shift = QPoint(proxy()->pixelMetric(PM_ButtonShiftHorizontal, tool, widget),
                       proxy()->pixelMetric(PM_ButtonShiftVertical, tool, widget));
    const int density = usefulFunctions::s_pInstance ? usefulFunctions::s_pInstance->Density() : 0;

    const QIcon icon = button->icon();
    const QSize iconSize = button->iconSize();
    QPixmap pixmap;
    QSize picture = iconSize;
    if (!icon.isNull()) {
        QIcon::Mode mode = QIcon::Normal;
        if (!(tool->state & State_Enabled))
            mode = QIcon::Disabled;
        else if ((tool->state & State_MouseOver) && (tool->state & State_AutoRaise))
            mode = QIcon::Active;
        const QIcon::State state = (tool->state & State_On) ? QIcon::On : QIcon::Off;
        pixmap = icon.pixmap(button->window()->windowHandle(), iconSize.boundedTo(rect.size()),
                             mode, state);
        const qreal ratio = pixmap.devicePixelRatio();
        picture = QSize(int(std::lround(pixmap.width() / ratio)),
                        int(std::lround(pixmap.height() / ratio)));
    }

    const Qt::ToolButtonStyle style = button->toolButtonStyle();
    if (style == Qt::ToolButtonIconOnly) {
        if (!pixmap.isNull())
            proxy()->drawItemPixmap(painter, rect.translated(shift), Qt::AlignCenter, pixmap);
        return;
    }

    painter->save();
    painter->setFont(button->font());
    int alignment = Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, tool, widget))
        alignment |= Qt::TextHideMnemonic;

    QRect pictureRect;
    QRect textRect;
    LabelRects(rect, picture, density, style, &pictureRect, &textRect);
    pictureRect.translate(shift);
    const bool arrow = tool->features & QStyleOptionToolButton::Arrow;
    if (style == Qt::ToolButtonTextUnderIcon) {
        if (!arrow && !pixmap.isNull())
            proxy()->drawItemPixmap(painter, pictureRect, Qt::AlignCenter, pixmap);
        alignment |= Qt::AlignCenter;
    } else {
        if (!arrow && !pixmap.isNull())
            proxy()->drawItemPixmap(painter, pictureRect.adjusted(4, 0, 0, 0), Qt::AlignCenter,
                                    pixmap);
        alignment |= Qt::AlignLeft | Qt::AlignVCenter;
    }
    textRect.translate(shift);
    const QString text =
        painter->fontMetrics().elidedText(button->text(), Qt::ElideRight, textRect.width());
    proxy()->drawItemText(painter, QStyle::visualRect(tool->direction, rect, textRect), alignment,
                          button->palette(), tool->state & State_Enabled, text,
                          QPalette::ButtonText);
    painter->restore();
}
