#pragma once

#include <QMenu>
#include <QPointer>

class QAbstractButton;

// A frameless drop-down menu with a shadow that opens below its button. It stays inside the
// screen that holds the button; with alignRight its right edge meets the button's right edge,
// otherwise the left edges meet, unless the screen's edge is nearer.
class AlignedMenu : public QMenu
{
    Q_OBJECT
public:
    AlignedMenu(QAbstractButton *button, bool alignRight, QWidget *window,
                QWidget *parent = nullptr);

    // The menu's top-left corner for a menu of `size` under a button at `button` (global
    // coordinates) on a screen whose available area is `screen`.
    static QPoint Place(const QRect &button, const QSize &size, const QRect &screen,
                        bool alignRight);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_window;
    bool m_alignRight;
};
