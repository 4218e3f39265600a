#include "widgets/popup.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

PopUp::PopUp(QWidget *parent)
    : QLabel(parent), m_hideTimer(new QTimer(this)), m_effect(new QGraphicsOpacityEffect(this)),
      m_fade(new QPropertyAnimation(m_effect, "opacity", this))
{
    setObjectName(QStringLiteral("PopUp"));
    setAccessibleName(QStringLiteral("popup"));
    setWordWrap(false);
    setMargin(6);
    setAutoFillBackground(true);
    m_effect->setOpacity(0.0);
    setGraphicsEffect(m_effect);
    m_fade->setDuration(FadeMs);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_hiding)
            hide();
    });
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &PopUp::Hide);
    hide();
}

void PopUp::Show(const QString &text, int x, int y, int durationMs, bool fade)
{
    setText(text);
    adjustSize();
    move(x, y);
    m_hiding = false;
    show();
    raise();
    if (fade) {
        fadeTo(1.0);
    } else {
        m_fade->stop();
        m_effect->setOpacity(1.0);
    }
    m_hideTimer->start(durationMs);
}

void PopUp::Hide()
{
    m_hideTimer->stop();
    if (isHidden())
        return;
    m_hiding = true;
    fadeTo(0.0);
}

void PopUp::fadeTo(qreal opacity)
{
    m_fade->stop();
    m_fade->setStartValue(m_effect->opacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}
