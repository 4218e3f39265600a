#include "widgets/checkboxheader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CheckBoxHeader::CheckBoxHeader(Qt::Orientation orientation, int height, QWidget *parent)
    : QHeaderView(orientation, parent), m_width(height)
{
    setObjectName(QStringLiteral("CheckBoxHeader"));
}

QRect CheckBoxHeader::boxRect(const QRect &section) const
{
    QStyleOptionButton option;
    const QSize box =
        style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).size();
    const int x = section.left() + (m_width - box.width()) / 2;
    const int y = section.top() + (section.height() - box.height()) / 2;
    return QRect(QPoint(x, y), box);
}

QRect CheckBoxHeader::checkBoxRect() const
{
    if (count() == 0)
        return QRect();
    const int position = sectionViewportPosition(0);
    const QRect section = orientation() == Qt::Horizontal
                              ? QRect(position, 0, sectionSize(0), viewport()->height())
                              : QRect(0, position, viewport()->width(), sectionSize(0));
    return boxRect(section);
}

void CheckBoxHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0)
        return;
    QStyleOptionButton option;
    option.rect = boxRect(rect);
    option.state = QStyle::State_Enabled | (m_checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

void CheckBoxHeader::mousePressEvent(QMouseEvent *event)
{
    if (logicalIndexAt(event->pos()) != 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    m_checked = !m_checked;
    viewport()->update();
    emit checkBoxClicked(m_checked);
}
