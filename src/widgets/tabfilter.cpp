#include "widgets/tabfilter.h"

#include "core/translator.h"

#include <QTabBar>
#include <QVBoxLayout>

tabFilter::tabFilter(QSize iconSize, QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("tabFilter"));
    setIconSize(iconSize);
    setFocusPolicy(Qt::NoFocus);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabFilterPage"));
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addTab(page, Translator::Tr(QStringLiteral("Filter")));
}

void tabFilter::AddCtrlFilter(QWidget *filter)
{
    layout->addWidget(filter);
}

int tabFilter::GetTabBarHeight() const
{
    return tabBar()->height();
}
