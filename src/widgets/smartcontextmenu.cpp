#include "widgets/smartcontextmenu.h"

#include "core/translator.h"

#include <QAction>

smartContextMenu::smartContextMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("smartContextMenu"));
}

void smartContextMenu::SetActionDel(QAction *action)
{
    m_delete = action;
}

void smartContextMenu::SetShift(bool held)
{
    if (!m_delete)
        return;
    m_shift = held;
    const QString text = Translator::Tr(QStringLiteral("Delete"));
    m_delete->setText(held ? text : text + QStringLiteral(" ?"));
}
