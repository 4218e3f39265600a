#include "projects/sdiresources.h"

#include "core/translator.h"

#include <QTabWidget>
#include <QVBoxLayout>

sdiResources::sdiResources(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("sdiResources"));
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    auto *strings = new QWidget(m_tabs);
    strings->setObjectName(QStringLiteral("tabStrings"));
    auto *images = new QWidget(m_tabs);
    images->setObjectName(QStringLiteral("tabImages"));
    m_tabs->addTab(strings, Translator::Tr(QStringLiteral("String constants")));
    m_tabs->addTab(images, Translator::Tr(QStringLiteral("Project images")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

void sdiResources::Init(bool strings)
{
    m_tabs->setCurrentIndex(strings ? 0 : 1);
}
