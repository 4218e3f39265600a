#pragma once

#include <QLabel>

class QPropertyAnimation;
class QTimer;

// A fading hint label shown at a point for a while.
class PopUp : public QLabel
{
    Q_OBJECT
public:
    explicit PopUp(QWidget *parent = nullptr);

    void Show(const QString &text, int x, int y, int durationMs, bool fade = true);
    void Hide();

private:
    QTimer *m_hideTimer;
};
