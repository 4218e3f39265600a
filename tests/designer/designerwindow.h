#pragma once

#include "core/window/mainwindow.h"
#include "designer/sdiobjects.h"

#include "projectfixture.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// The columns of a table of the project's database, read over a connection of its own.
inline QStringList tableColumns(const QString &project, const QString &table)
{
    QStringList columns;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("columns"));
        db.setDatabaseName(projectFixture::folder(project) + QStringLiteral("/Tirn6_1.tdb"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("PRAGMA table_info(%1)").arg(table), db);
            while (query.next())
                columns << query.value(1).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("columns"));
    return columns;
}
