#include "app/eventeater.h"

#include "app/mainwindow.h"

#include <QEvent>

eventEater::eventEater(MainWindow *window) : QObject(window), m_window(window) {}

bool eventEater::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_window->IsProgressVisible())
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        if (m_window->IsProgressVisible()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
