// The main window's progress overlay: shown over the whole window during long work.
#include "app/mainwindow.h"

#include "core/logger.h"
#include "app/settings.h"
#include "widgets/panelprogress.h"
#include "widgets/progressoverlay.h"

void MainWindow::ShowProgress(bool white, bool second, bool cancel)
{
    if (settings->log && logger::instance()) {
        const QObject *from = sender();
        logger::instance()->Write(QStringLiteral("   SP ") +
                                  (from ? from->objectName() : QStringLiteral("null")));
    }
    progress->SetStyle(white, second);
    progressCover->Show(QString(), cancel);
}

void MainWindow::SetProgressTitle(const QString &title)
{
    progressCover->SetTitle(title);
}

void MainWindow::UpdateProgress()
{
    if (progressCover)
        progressCover->ProcessEvents();
}

void MainWindow::HideProgress()
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   HP"));
    if (progressCover)
        progressCover->Hide();
}

bool MainWindow::IsProgressVisible() const
{
    if (!progress)
        return false;
    const bool shown = progress->IsShown();
    if (settings->log && logger::instance() && shown != progress->isVisible())
        logger::instance()->Write(QStringLiteral("   progress PVisible: %1, isVisible: %2")
                                      .arg(int(shown))
                                      .arg(int(progress->isVisible())));
    return shown;
}

void MainWindow::SetProgressParent(QWidget *widget)
{
    progressCover->SetCovered(widget);
}

void MainWindow::SetProgressCancelHandler(std::function<void()> handler)
{
    progressCancelHandler = std::move(handler);
}
