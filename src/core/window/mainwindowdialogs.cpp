// The list of open dialogs of the whole program and the dialogs of the Tools menu.
#include "core/window/mainwindow.h"

#include "core/logger.h"
#include "core/requestdispatcher.h"
#include "core/window/modalfeedback.h"
#include "core/window/settings.h"
#include "designer/sdiobjects.h"
#include "formulas/usefulfunctions.h"
#include "widgets/modalabout.h"

#include <QDialog>

void MainWindow::RegisterDialog(QDialog *dlg)
{
    connect(dlg, &QDialog::finished, this, &MainWindow::dlgFinished);
    openDialogs.append(dlg);
}

void MainWindow::dlgFinished(int)
{
    auto *dlg = qobject_cast<QDialog *>(sender());
    if (!dlg)
        return;
    disconnect(dlg, &QDialog::finished, this, &MainWindow::dlgFinished);
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("dlgFinished %1 %2")
                                      .arg(dlg->objectName())
                                      .arg(dispatcher ? dispatcher->RequesterKind() : 0));
    openDialogs.removeAll(QPointer<QDialog>(dlg));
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
    // The settings dialog comes with the settings page; the menu entry stays disabled.
}

void MainWindow::openFeedback()
{
    modalFeedback dialog(this);
    RegisterDialog(&dialog);
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        dialog.setStyleSheet(useful->StyleSheet());
    dialog.exec();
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
