#include "designer/sdiobjects.h"

sdiObjects::sdiObjects(MainWindow *window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("sdiObjects"));
}
