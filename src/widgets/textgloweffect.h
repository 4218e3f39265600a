#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPixmap>
#include <QTransform>

class QTextEdit;

// A glow around the text of a text view, kept as a picture until the view changes. Blurring
// costs far more than drawing, and the view sits under overlays (progress, fading hints) whose
// every frame would otherwise blur it again.
class TextGlowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    // Glows around view's text; view takes the effect over.
    explicit TextGlowEffect(QTextEdit *view);

    // Drops the kept picture; the next paint draws it afresh.
    void invalidate();

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    // The glow and the view drawn over it, cut to where the view drew; cut gets the cut's
    // top left within source.
    QPixmap glowAround(const QPixmap &source, QPoint *cut) const;

    QTextEdit *m_view;
    QPixmap m_picture;
    QPointF m_origin;
    QTransform m_transform;
    const QPaintDevice *m_device = nullptr;
    QSize m_deviceSize;
    bool m_valid = false;
};
