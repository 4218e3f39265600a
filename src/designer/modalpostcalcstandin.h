#pragma once

#include "widgets/sizesavingdialog.h"

#include <QStringList>

#include <memory>

class omFormResPostCalc;
class windowHost;

namespace Ui {
class modalPostCalcStandIn;
}

// A plain editor of one final calculation of a result form: prefix, name, decimals, total
// and formula. It stands in for the final-calculation editor that is not there yet and hands
// the calculation back through SaveResultPostCalc.
class modalPostCalcStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existing: the prefixed names the name is marked for. A new dialog works on a new
    // calculation of its own (id -1).
    modalPostCalcStandIn(windowHost *window, QStringList existing);
    ~modalPostCalcStandIn() override;

    // From now on the dialog works on the stored calculation itself, at its row.
    void Init(omFormResPostCalc *calc, int row);

signals:
    // Emitted once by Save; row is -1 for a new calculation. The receiver keeps a copy.
    void SaveResultPostCalc(omFormResPostCalc *calc, int row);

public slots:
    void save();

private:
    void markName();

    Ui::modalPostCalcStandIn *ui;
    QStringList existing;
    std::unique_ptr<omFormResPostCalc> created;
    omFormResPostCalc *calc;
    int row = -1;
};
