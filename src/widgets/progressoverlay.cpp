#include "widgets/progressoverlay.h"

#include "widgets/panelprogress.h"

#include <QCoreApplication>
#include <QWidget>

progressOverlay::progressOverlay(QWidget *covered, const options &opts)
    : QObject(covered), panel(new panelProgress(covered)), frozenWindow(covered), opts(opts)
{
    panel->hide();
}

panelProgress *progressOverlay::Panel() const
{
    return panel;
}

void progressOverlay::Show(const QString &title, bool cancel)
{
    if (!panel)
        return;
    freeze();
    panel->ShowCancel(cancel);
    panel->SetLabelText(title);
    placePanel();
    panel->show();
    panel->raise();
    panel->Appear();
    ProcessEvents();
}

void progressOverlay::SetTitle(const QString &title)
{
    if (!panel)
        return;
    panel->SetLabelText(title);
    ProcessEvents();
}

void progressOverlay::Hide()
{
    unfreeze();
    // Fade hides even a panel whose window is not shown yet, so it never appears with it.
    if (panel)
        panel->Fade();
}

bool progressOverlay::IsShown() const
{
    return panel && panel->IsShown();
}

void progressOverlay::SetCovered(QWidget *widget)
{
    if (!panel || !widget)
        return;
    const bool shown = panel->IsShown();
    panel->setParent(widget);
    placePanel();
    // Re-parenting hides a widget.
    if (shown) {
        panel->show();
        panel->raise();
    }
}

void progressOverlay::ProcessEvents()
{
    switch (opts.events) {
    case Events::None:
        return;
    case Events::Posted:
        QCoreApplication::sendPostedEvents();
        return;
    case Events::ExceptUserInput:
    case Events::UserInputWithCancel:
        break;
    }
    QCoreApplication::sendPostedEvents();
    const bool input =
        opts.events == Events::UserInputWithCancel && panel && panel->IsCancelShown();
    QCoreApplication::processEvents(input ? QEventLoop::AllEvents
                                          : QEventLoop::ExcludeUserInputEvents);
}

void progressOverlay::freeze()
{
    // A second showing keeps what the first one saved.
    if (frozen || !frozenWindow)
        return;
    frozen = true;
    QWidget *window = frozenWindow;
    window->setMinimumSize(window->size());
    window->setMaximumSize(window->size());
    window->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!opts.disableContent || !panel || !panel->parentWidget())
        return;
    const QList<QWidget *> parts =
        panel->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        if (part != panel && part->isEnabled()) {
            part->setEnabled(false);
            disabled.append(part);
        }
    }
}

void progressOverlay::unfreeze()
{
    frozen = false;
    // Every hide frees the window, also one not frozen: callers hide to be sure it is free.
    if (QWidget *window = frozenWindow) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    for (const QPointer<QWidget> &part : qAsConst(disabled)) {
        if (part)
            part->setEnabled(true);
    }
    disabled.clear();
}

void progressOverlay::placePanel()
{
    const QWidget *covered = panel->parentWidget();
    if (!covered)
        return;
    const int margin = opts.sideMargin;
    panel->setGeometry(margin, 0, qMax(0, covered->width() - 2 * margin), covered->height());
}
