#pragma once

#include "app/mainwindow.h"
#include "designer/sdiobjects.h"

#include "projectchecks.h"
#include "projectfixture.h"

#include <QAction>
#include <QStringList>

// Shows the designer page of the real main window through its menu entry, as the user does;
// null when the entry is missing or the page does not show.
inline sdiObjects *showDesigner(MainWindow &window)
{
    auto *structure = window.findChild<QAction *>(QStringLiteral("action_Structure"));
    if (!structure)
        return nullptr;
    structure->trigger();
    auto *page = window.findChild<sdiObjects *>();
    return page && page->isVisible() ? page : nullptr;
}

// The columns of a table of the project's database.
using projectChecks::tableColumns;
