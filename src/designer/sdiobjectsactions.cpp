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

// List-form child tabs and fields.

void sdiObjects::showFormLinkChildren(omFormLink *, int) {}

void sdiObjects::tabFormLinkClicked(int) {}

void sdiObjects::selectedFormLinkChildChanged() {}

void sdiObjects::addFormLinkChild() {}

void sdiObjects::editFormLinkChild() {}

void sdiObjects::moveFormLinkChildUp() {}

void sdiObjects::moveFormLinkChildDown() {}

void sdiObjects::deleteFormLinkChild() {}

void sdiObjects::formLinkChildContextMenu(const QPoint &) {}

// Result-form fields, result columns and final calculations.

void sdiObjects::showFormResResFields(omFormRes *, const QString &) {}

void sdiObjects::showFormResPostCalcs(omFormRes *, int) {}

void sdiObjects::selectedResultFieldChanged() {}

void sdiObjects::selectedResultCalcChanged() {}

void sdiObjects::addFormResultField() {}

void sdiObjects::editFormResultField() {}

void sdiObjects::moveFormResultFieldUp() {}

void sdiObjects::moveFormResultFieldDown() {}

void sdiObjects::deleteFormResultField() {}

void sdiObjects::formResultFieldContextMenu(const QPoint &) {}

void sdiObjects::addFormResultCalc() {}

void sdiObjects::editFormResultCalc() {}

void sdiObjects::deleteFormResultCalc() {}

void sdiObjects::formResultCalcContextMenu(const QPoint &) {}

void sdiObjects::addFormResultPostCalc() {}

void sdiObjects::editFormResultPostCalc() {}

void sdiObjects::moveFormResultPostCalcUp() {}

void sdiObjects::moveFormResultPostCalcDown() {}

void sdiObjects::deleteFormResultPostCalc() {}

void sdiObjects::formResultPostCalcContextMenu(const QPoint &) {}

// Balance-form objects and filters.

void sdiObjects::showFormBalanceFieldsObjects(omFormBal *, bool) {}

void sdiObjects::selectedFormBalObjChanged() {}

void sdiObjects::selectedFormBalFilterChanged() {}

void sdiObjects::addFormBalanceObj() {}

void sdiObjects::editFormBalanceObj() {}

void sdiObjects::deleteFormBalanceObj() {}

void sdiObjects::formBalanceObjContextMenu(const QPoint &) {}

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
