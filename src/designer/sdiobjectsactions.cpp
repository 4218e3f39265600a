// The designer page's actions on objects and forms whose work comes with the detail panes,
// editors and commands. The page is wired to all of them already; until their work lands each
// one leaves everything as it is.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

#include "designer/modaltemplatesmanager.h"
#include "widgets/windowhost.h"

// Objects and forms: their document templates.

void sdiObjects::openTemplates()
{
    if (dialogOpen || selectedOFId == -1)
        return;
    omForm *form = FindForm(selectedOFId);
    const omObject *object = form ? nullptr : FindObj(selectedOFId);
    if (!form && !object)
        return;
    auto *manager = new modalTemplatesManager(this, object, form);
    connect(manager, &QDialog::finished, this, &sdiObjects::dlgTemplatesFinished);
    openDesignerDialog(manager);
}

void sdiObjects::dlgTemplatesFinished()
{
    processOFTemplates(m_window->CurrentProject());
}

// Recalculation of calculated and period fields.

void sdiObjects::recalcObj_Full()
{
    recalcObjects(selectedOFId);
}

void sdiObjects::recalcObj_ForDate()
{
    recalcObjectsForDate(selectedOFId);
}
