#include "widgets/popup.h"

#include <QTimer>

PopUp::PopUp(QWidget *parent) : QLabel(parent), m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("PopUp"));
    setAccessibleName(QStringLiteral("popup"));
    setWordWrap(false);
    setMargin(6);
    setAutoFillBackground(true);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &PopUp::Hide);
    hide();
}

void PopUp::Show(const QString &text, int x, int y, int durationMs, bool)
{
    setText(text);
    adjustSize();
    move(x, y);
    show();
    raise();
    m_hideTimer->start(durationMs);
}

void PopUp::Hide()
{
    m_hideTimer->stop();
    hide();
}
