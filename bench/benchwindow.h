#pragma once

// The main window of the benchmarks that work through it, over a project of the tests' folder.
#include "app/mainwindow.h"

#include <cstdio>

namespace benchSupport {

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
