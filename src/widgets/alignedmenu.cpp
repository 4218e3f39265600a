#include "widgets/alignedmenu.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

AlignedMenu::AlignedMenu(QAbstractButton *button, bool alignRight, QWidget *window, QWidget *parent)
    : QMenu(parent), m_button(button), m_window(window), m_alignRight(alignRight)
{
    setObjectName(QStringLiteral("AlignedMenu"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

QPoint AlignedMenu::Place(const QRect &button, const QSize &size, const QRect &screen,
                          bool alignRight)
{
    int x = alignRight ? button.right() + 1 - size.width() : button.left();
    int y = button.bottom() + 1;
    if (screen.isValid()) {
        x = qMax(screen.left(), qMin(x, screen.right() + 1 - size.width()));
        // No room below: the menu opens above its button.
        if (y + size.height() > screen.bottom() + 1)
            y = qMax(screen.top(), button.top() - size.height());
    }
    return QPoint(x, y);
}

void AlignedMenu::showEvent(QShowEvent *event)
{
    if (m_button) {
        const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
        QScreen *screen = QGuiApplication::screenAt(button.center());
        if (!screen && m_window)
            screen = m_window->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        move(Place(button, sizeHint(), area, m_alignRight));
    }
    QMenu::showEvent(event);
}
