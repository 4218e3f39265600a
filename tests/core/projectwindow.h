#pragma once

#include "app/mainwindow.h"

#include <QString>

#include <memory>

// The real main window as the user sees it (shown at 1366 x 768) with a project folder of the
// test's root opened; null when the project does not open.
inline std::unique_ptr<MainWindow> openProjectWindow(const QString &project)
{
    auto window = std::make_unique<MainWindow>();
    window->resize(1366, 768);
    window->show();
    window->Init(QString());
    if (!window->LoadProject(project))
        return nullptr;
    return window;
}
