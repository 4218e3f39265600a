#include "widgets/wheeleater.h"

#include <QEvent>

wheelEater::wheelEater(QObject *parent) : QObject(parent) {}

bool wheelEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    return QObject::eventFilter(watched, event);
}
