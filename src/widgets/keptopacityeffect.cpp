#include "widgets/keptopacityeffect.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

KeptOpacityEffect::KeptOpacityEffect(QWidget *widget)
    : QGraphicsOpacityEffect(widget), m_widget(widget)
{
    widget->installEventFilter(this);
    widget->setGraphicsEffect(this);
}

bool KeptOpacityEffect::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide)
        m_picture = QImage();
    return QGraphicsOpacityEffect::eventFilter(watched, event);
}

void KeptOpacityEffect::draw(QPainter *painter)
{
    const qreal level = opacity();
    const QTransform transform = painter->worldTransform();
    // Fully opaque or transparent, masked, turned or scaled, or not drawn in memory: the base
    // class draws it as Qt does.
    if (qFuzzyIsNull(level) || qFuzzyIsNull(level - 1) || opacityMask().style() != Qt::NoBrush ||
        transform.type() > QTransform::TxTranslate || !painter->paintEngine() ||
        painter->paintEngine()->type() != QPaintEngine::Raster) {
        m_picture = QImage();
        QGraphicsOpacityEffect::draw(painter);
        return;
    }
    // The same picture Qt's effect draws the widget into, in device pixels.
    const QRect area = transform.mapRect(QRectF(m_widget->rect())).toAlignedRect();
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize size = area.size() * ratio;
    if (m_picture.size() != size)
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    m_widget->render(&m_picture, transform.map(QPoint(0, 0)) - area.topLeft(), QRegion(),
                     QWidget::DrawChildren);
    painter->save();
    painter->setOpacity(level);
    painter->setWorldTransform(QTransform());
    painter->drawImage(area.topLeft(), m_picture);
    painter->restore();
}
