#pragma once

#include "widgets/sizesavingdialog.h"

#include <QHash>

#include <memory>

class QComboBox;
class omFormBal;
class omFormBalObj;
class sdiObjects;

namespace Ui {
class modalBalanceObjStandIn;
}

// A plain editor of one balance object of a balance form: the source object, its row colour,
// its link to the form's object, its date, income and expense fields and the fields that fill
// the form's extra columns. It stands in for the balance-object editor that is not there yet
// and hands a balance object back through SaveBalObj.
class modalBalanceObjStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // index: the edited balance object's place in the form, -1 for a new one.
    modalBalanceObjStandIn(sdiObjects *page, omFormBal *form, int index);
    ~modalBalanceObjStandIn() override;

    // Loads a copy of the balance object; the object itself is not changed.
    void Init(omFormBalObj *object);

signals:
    // Emitted once by Save with the dialog's balance object; the receiver keeps a copy.
    void SaveBalObj(omFormBalObj *object, int index);

public slots:
    void save();

private:
    void sourceChosen();
    void chooseStored();

    Ui::modalBalanceObjStandIn *ui;
    sdiObjects *page;
    omFormBal *form;
    int index;
    std::unique_ptr<omFormBalObj> object;
    // Extra column id to the box of its field.
    QHash<int, QComboBox *> extraBoxes;
};
