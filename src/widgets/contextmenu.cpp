#include "widgets/contextmenu.h"

ContextMenu::ContextMenu(QWidget *parent, bool styled) : QMenu(parent)
{
    setObjectName(QStringLiteral("ContextMenu"));
    if (styled) {
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
    }
}
