#pragma once

#include "widgets/sizesavingdialog.h"

#include <QStringList>

#include <memory>

class omFormResPostCalc;
class windowHost;

namespace Ui {
class modalResultFormPostCalc;
}

// The editor of one final calculation of a result form: name and prefix, decimals, total and
// the formula over the row's columns. It works on a column of its own, or after Init on the
// form's column, and hands it back through SaveResultPostCalc.
class modalResultFormPostCalc : public sizeSavingDialog
{
    Q_OBJECT
public:
    // taken: the prefixed names already in use in the form.
    modalResultFormPostCalc(windowHost *window, QStringList taken);
    ~modalResultFormPostCalc() override;

    // Edit mode: the form's final calculation at index; from now on the dialog works on it.
    void Init(omFormResPostCalc *calc, int index);

signals:
    // Emitted once, by a successful Save; editIdx is -1 for a new column. The receiver keeps
    // a copy.
    void SaveResultPostCalc(omFormResPostCalc *calc, int editIdx);

public slots:
    void save();

private:
    Ui::modalResultFormPostCalc *ui;
    QStringList taken;
    std::unique_ptr<omFormResPostCalc> created;
    omFormResPostCalc *calc;
    int editIdx = -1;
    // The prefixed name the edited column was loaded with; Save keeps it.
    QString ownName;
};
