#pragma once

#include "widgets/sizesavingdialog.h"

#include <memory>

class omFormResResFieldCalc;
class sdiObjects;

namespace Ui {
class modalResultFormCalc;
}

// The editor of one calculation of a result column: the source object whose records are
// summed, its field that links them to the form's record, the summed field, the sign and the
// conditions by value and by date. It works on a calculation of its own, or after Init on the
// column's calculation, and hands it back through SaveResultCalc.
class modalResultFormCalc : public sizeSavingDialog
{
    Q_OBJECT
public:
    // objectId: the result form's object; resFieldId: the column the calculation belongs
    // to; dateCondition enables the condition by date.
    modalResultFormCalc(sdiObjects *page, int objectId, int resFieldId, bool dateCondition);
    ~modalResultFormCalc() override;

    // Edit mode: the column's calculation at index; from now on the dialog works on it.
    void Init(omFormResResFieldCalc *calc, int index);

signals:
    // Emitted once, by a successful Save; editIndex is -1 for a new calculation. The
    // receiver keeps a copy.
    void SaveResultCalc(int resFieldId, omFormResResFieldCalc *calc, int editIndex);

public slots:
    void calcObjectChanged(int idx);
    void calcFieldChanged(int idx);
    void save();

private:
    Ui::modalResultFormCalc *ui;
    sdiObjects *page;
    int objectId;
    int resFieldId;
    std::unique_ptr<omFormResResFieldCalc> created;
    omFormResResFieldCalc *calc;
    int editIndex = -1;
};
