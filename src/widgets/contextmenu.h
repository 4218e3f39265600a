#pragma once

#include <QMenu>

// The program's context and drop-down menu. A styled menu is frameless, without the drop
// shadow, over a translucent background, so that the style sheet draws its whole look.
class ContextMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ContextMenu(QWidget *parent = nullptr, bool styled = true);
};
