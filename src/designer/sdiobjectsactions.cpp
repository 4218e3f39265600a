// The designer page's actions on objects, forms, their sub-elements and operations whose work
// comes with the detail panes, editors and commands. The page is wired to all of them already;
// until their work lands each one leaves everything as it is.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include <QStackedWidget>
#include <QTabWidget>

// Objects and forms: their document templates.

void sdiObjects::openTemplates() {}

// Recalculation of calculated and period fields.

void sdiObjects::recalcObj_Full()
{
    recalcObjects(selectedOFId);
}

void sdiObjects::recalcObj_ForDate()
{
    recalcObjectsForDate(selectedOFId);
}

// Initial records.

void sdiObjects::selectedObjInitialRecordChanged() {}

void sdiObjects::addObjInitialRecord() {}

void sdiObjects::editObjInitialRecord() {}

void sdiObjects::moveObjInitialRecordUp() {}

void sdiObjects::moveObjInitialRecordDown() {}

void sdiObjects::deleteObjInitialRecord() {}

void sdiObjects::objInitialRecordContextMenu(const QPoint &) {}

// Operations.

void sdiObjects::selectedMacroChanged()
{
    if (refillingLists)
        return;
    // The operations tab shows the operation page, whichever element the list selected.
    if (ui->tabWidget_Struct->currentIndex() == 1)
        ui->stackedWidget->setCurrentWidget(ui->page_Operation);
}

void sdiObjects::createMacroClicked() {}

void sdiObjects::editMacroClicked() {}

void sdiObjects::copyMacroClicked() {}

void sdiObjects::deleteMacro() {}

void sdiObjects::moveMacro(int) {}

void sdiObjects::macroContextMenu(const QPoint &) {}

void sdiObjects::macroGotoObjFormClicked(int) {}
