#pragma once

#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

// A hint label shown at a point for a while; it fades in and fades out again.
class PopUp : public QLabel
{
    Q_OBJECT
public:
    explicit PopUp(QWidget *parent = nullptr);

    // Fades in at (x, y) in the parent's coordinates and fades out after durationMs.
    void Show(const QString &text, int x, int y, int durationMs, bool fade = true);
    // Fades out and hides; a hidden hint stays hidden.
    void Hide();

    static constexpr int FadeMs = 250;

private:
    void fadeTo(qreal opacity);

    QTimer *m_hideTimer;
    QGraphicsOpacityEffect *m_effect;
    QPropertyAnimation *m_fade;
    bool m_hiding = false;
};
