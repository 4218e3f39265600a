#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QLocale>

class windowHost;

namespace Ui {
class modalNewMacroStandIn;
}

// A plain chooser of the kind of a new operation. It stands in for the new-operation dialog
// that is not there yet: Create hands the chosen kind through NewMacro (the make-document
// entry as kind 0, the declension entries with their language) and closes.
class modalNewMacroStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalNewMacroStandIn(windowHost *window);
    ~modalNewMacroStandIn() override;

signals:
    void NewMacro(Enums::MacroType type, QLocale::Language lang);

private:
    void create();

    Ui::modalNewMacroStandIn *ui;
};
