#include "projects/sdipromo.h"

#include "core/translator.h"

#include <QTextBrowser>
#include <QVBoxLayout>

sdiPromo::sdiPromo(windowHost *window, QWidget *parent)
    : QWidget(parent), m_window(window), m_view(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("sdiPromo"));
    m_view->setObjectName(QStringLiteral("textPromo"));
    m_view->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    SetTirnPromo();
}

void sdiPromo::SetTirnPromo()
{
    m_view->setHtml(QStringLiteral("<h2>%1</h2>").arg(Translator::Tr(QStringLiteral("Welcome"))));
}

void sdiPromo::SetCustomPromo(const QString &html)
{
    m_view->setHtml(html);
}
