// The main window's progress overlay: shown over the whole window during long work.
#include "app/mainwindow.h"

#include "core/logger.h"
#include "app/settings.h"
#include "widgets/panelprogress.h"

#include <QCoreApplication>

void MainWindow::ShowProgress(bool white, bool second, bool cancel)
{
    if (settings->log && logger::instance()) {
        const QObject *from = sender();
        logger::instance()->Write(QStringLiteral("   SP ") +
                                  (from ? from->objectName() : QStringLiteral("null")));
    }
    // The overlay must keep covering the window exactly.
    setMinimumSize(size());
    setMaximumSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    progress->SetStyle(white, second);
    progress->ShowCancel(cancel);
    progress->SetLabelText(QString());
    // Normally the main window; a dialog while SetProgressParent has moved the overlay there.
    const QWidget *covered = progress->parentWidget();
    progress->resize(covered ? covered->size() : size());
    progress->move(0, 0);
    progress->Appear();
    UpdateProgress();
}

void MainWindow::SetProgressTitle(const QString &title)
{
    progress->SetLabelText(title);
    UpdateProgress();
}

void MainWindow::UpdateProgress()
{
    QCoreApplication::sendPostedEvents();
    // Without a Cancel button no click or key may start a second operation meanwhile.
    QCoreApplication::processEvents(progress && progress->IsCancelShown()
                                        ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::HideProgress()
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   HP"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (progress)
        progress->Fade();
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
    const bool shown = progress->IsShown();
    progress->setParent(widget);
    progress->resize(widget->size());
    progress->move(0, 0);
    // Re-parenting hides a widget.
    if (shown) {
        progress->show();
        progress->raise();
    }
}

void MainWindow::SetProgressCancelHandler(std::function<void()> handler)
{
    progressCancelHandler = std::move(handler);
}
