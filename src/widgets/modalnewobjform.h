#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

class QListWidgetItem;
class windowHost;

namespace Ui {
class modalNewObjForm;
}

// The chooser of what to create in the designer: an object or one of the form kinds, each
// with a short description.
class modalNewObjForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // Without objects only a new object can be chosen.
    modalNewObjForm(windowHost *window, bool noObjects);
    ~modalNewObjForm() override;

    // After acceptance: 1 for an object, else 0 and the form type with its table flag.
    int kind = 0;
    Enums::FormType formType = Enums::FormT_List;
    bool tableView = false;

private slots:
    void currentChanged();
    void create();

private:
    Ui::modalNewObjForm *ui;
};
