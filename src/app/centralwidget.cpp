#include "app/centralwidget.h"

#include "formulas/usefulfunctions.h"

#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int RepaintDelayMs = 250;
}

CentralWidget::CentralWidget(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(RepaintDelayMs);
    connect(m_timer, &QTimer::timeout, this, &CentralWidget::timerRepaintReady);
    setAutoFillBackground(true);
}

void CentralWidget::SetBgImage()
{
    usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (m_timer->isActive() || !m_window || m_window->isMinimized() || !useful)
        return;
    const QString path = useful->BgImage();
    if (path.isEmpty()) {
        SetBgColor();
        return;
    }
    if (width() < 1 || height() < 1)
        return;
    QPixmap picture(path);
    if (!picture.isNull())
        picture = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (picture.isNull()) {
        SetBgColor();
        return;
    }
    if (useful->Blur() != 0) {
        auto *blur = new QGraphicsBlurEffect;
        blur->setBlurRadius(useful->Blur() * 5);
        picture = QPixmap::fromImage(useful->ApplyEffectToImage(picture.toImage(), blur, 0));
    }
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(picture));
    setPalette(palette);
}

void CentralWidget::SetBgColor()
{
    const usefulFunctions *useful = usefulFunctions::s_pInstance;
    if (!useful || useful->BgColor().isEmpty())
        return;
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(useful->BgColor())));
    setPalette(palette);
}

void CentralWidget::repaintLater()
{
    m_timer->start();
}

void CentralWidget::timerRepaintReady()
{
    SetBgImage();
}

bool CentralWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        repaintLater();
    return QWidget::event(event);
}

void CentralWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#707070")));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
