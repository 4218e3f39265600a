#include "widgets/windowdragger.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

WindowDragger::WindowDragger(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowDragger"));
}

void WindowDragger::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void WindowDragger::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        QWidget *top = window();
        const QPoint delta = event->globalPos() - m_pressPos;
        top->move(top->pos() + delta);
        m_pressPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void WindowDragger::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void WindowDragger::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressed = false;
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void WindowDragger::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
