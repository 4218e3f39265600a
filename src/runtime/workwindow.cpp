#include "runtime/workwindow.h"

workWindow::workWindow(QWidget *parent) : QWidget(parent) {}

void workWindow::AfterAddEdit(bool afterAddMain, int objId, int rIdToSel, int)
{
    AfterAddEdit(afterAddMain, objId, rIdToSel);
}

void workWindow::cancelModal(int, int) {}

void workWindow::DownloadFilesReady(bool, bool) {}

void workWindow::RenameDeleteFileReady() {}
