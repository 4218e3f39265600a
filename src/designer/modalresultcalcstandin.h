#pragma once

#include "widgets/sizesavingdialog.h"

#include <memory>

class omFormResResFieldCalc;
class sdiObjects;

namespace Ui {
class modalResultCalcStandIn;
}

// A plain editor of one calculation of a result column: the source object and its link to
// the form's object, the summed field, the sign and the value and date conditions. It stands
// in for the calculation editor that is not there yet and hands the calculation back through
// SaveResultCalc.
class modalResultCalcStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // objectId: the form's object; columnId: the result column; dateCondition enables the
    // date condition. A new dialog works on a new calculation of its own.
    modalResultCalcStandIn(sdiObjects *page, int objectId, int columnId, bool dateCondition);
    ~modalResultCalcStandIn() override;

    // From now on the dialog works on the stored calculation itself, at its row.
    void Init(omFormResResFieldCalc *calc, int row);

signals:
    // Emitted once by Save; row is -1 for a new calculation. The receiver keeps a copy.
    void SaveResultCalc(int columnId, omFormResResFieldCalc *calc, int row);

public slots:
    void save();

private:
    void sourceChosen();

    Ui::modalResultCalcStandIn *ui;
    sdiObjects *page;
    int objectId;
    int columnId;
    std::unique_ptr<omFormResResFieldCalc> created;
    omFormResResFieldCalc *calc;
    int row = -1;
};
