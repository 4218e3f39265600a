// The list of open dialogs of the whole program and the dialogs of the Tools menu.
#include "app/mainwindow.h"

#include "core/enums2.h"
#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "app/modalfeedback.h"
#include "app/modaloptions.h"
#include "app/settings.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "widgets/modalabout.h"

#include <QDialog>
#include <QThread>

void MainWindow::RegisterDialog(QDialog *dlg)
{
    connect(dlg, &QDialog::finished, this, &MainWindow::dlgFinished);
    openDialogs.append(dlg);
    dialogOpenerLevels.insert(dlg, thread()->loopLevel());
    connect(dlg, &QObject::destroyed, this, [this, dlg] { dialogOpenerLevels.remove(dlg); });
}

void MainWindow::dlgFinished(int)
{
    auto *dlg = qobject_cast<QDialog *>(sender());
    if (!dlg)
        return;
    disconnect(dlg, &QDialog::finished, this, &MainWindow::dlgFinished);
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("dlgFinished %1 %2 %3")
                                      .arg(dlg->objectName())
                                      .arg(dispatcher ? dispatcher->RequesterKind() : 0)
                                      .arg(viewTypeStack.size()));
    // Entries of cards that are gone are dropped; a card's own entry leaves only when that
    // card finishes, not when a dialog opened inside it does.
    while (!viewStack.isEmpty() && viewStack.last().isNull()) {
        viewStack.removeLast();
        viewTypeStack.removeLast();
    }
    if (!viewTypeStack.isEmpty() && viewStack.last() == dlg &&
        (viewTypeStack.last() == Enums2::VT_Modal || viewTypeStack.last() == Enums2::VT_Select)) {
        viewStack.removeLast();
        viewTypeStack.removeLast();
    }
    if (!viewStack.isEmpty() && dispatcher)
        dispatcher->SetRequester(viewStack.last(), viewTypeStack.last());
    openDialogs.removeAll(QPointer<QDialog>(dlg));
    if (!openDialogs.contains(QPointer<QDialog>(dlg)))
        dialogOpenerLevels.remove(dlg);
}

void MainWindow::closeDialogs()
{
    while (!openDialogs.isEmpty()) {
        QDialog *dlg = openDialogs.takeFirst();
        if (!dlg)
            continue;
        // Cut first, so that closing does not come back through dlgFinished.
        disconnect(dlg, &QDialog::finished, this, &MainWindow::dlgFinished);
        dlg->reject();
    }
}

void MainWindow::openSettings()
{
    auto *dialog = new modalOptions(this, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    RegisterDialog(dialog);
    dialog->Open();
}

void MainWindow::openFeedback()
{
    modalFeedback dialog(this);
    RegisterDialog(&dialog);
    dialog.Show();
}

void MainWindow::openAbout()
{
    const projectInfo info =
        currentProject.isEmpty() || !objectsPage ? projectInfo() : objectsPage->projInfo;
    auto *dialog = new modalAbout(this, info);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    RegisterDialog(dialog);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        dialog->setStyleSheet(useful->StyleSheet());
    dialog->open();
}
