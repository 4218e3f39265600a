#include "app/escapekeyeater.h"

#include <QKeyEvent>

escapeKeyEater::escapeKeyEater() : QObject(nullptr) {}

bool escapeKeyEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
    return QObject::eventFilter(watched, event);
}
