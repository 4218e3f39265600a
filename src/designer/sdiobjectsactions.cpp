// The designer page's actions on objects and forms whose work comes with the detail panes,
// editors and commands. The page is wired to all of them already; until their work lands each
// one leaves everything as it is.
#include "designer/sdiobjects.h"
#include "ui_sdiobjects.h"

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
