#include "core/window/centralwidget.h"

#include <QPainter>
#include <QStyleOption>

CentralWidget::CentralWidget(QWidget *parent) : QWidget(parent) {}

void CentralWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
