#pragma once

// The main window of the benchmarks that work through it, over a project of the tests' folder.
#include "app/mainwindow.h"
#include "benchsupport.h"
#include "core/logger.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"

#include <QDir>
#include <QLocale>

#include <cstdio>

// Outside any namespace, as the resource macro wants.
inline void benchLoadResources()
{
    Q_INIT_RESOURCE(tirn);
}

namespace benchSupport {

// What the program has before its main window opens, made in this order: its resources,
// formulas in the C locale, its log and the database driver; and no project is left from an
// earlier run.
class windowSetUp
{
    struct resources
    {
        resources() { benchLoadResources(); }
    } m_resources;

public:
    windowSetUp()
    {
        registerDriver();
        QDir(projectFixture::root()).removeRecursively();
    }

    usefulFunctions useful{nullptr, QLocale::c()};
    logger log;
};

// The main window at the usual size over the project; says so when it cannot open it.
inline bool openProject(MainWindow &window, const QString &project)
{
    window.resize(1366, 768);
    window.show();
    window.Init(QString());
    if (window.LoadProject(project))
        return true;
    std::fprintf(stderr, "cannot open the project\n");
    return false;
}

} // namespace benchSupport
