#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;

namespace Ui {
class pageCalc;
}

// The property page of Calculation fields: decimals, suffix, the formula and whether the
// record card shows the calculation.
class pageCalc : public pageField
{
    Q_OBJECT
public:
    explicit pageCalc(QWidget *parent);
    ~pageCalc() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void calcDecimalsChanged(int val);
    void calcSuffixEdited(const QString &suf);
    void calcFormulaChanged();
    void calcShowCalculationChanged();

private:
    void setupControls();
    void connectSignalsToSlots();

    Ui::pageCalc *ui;
    SmartPlainTextEdit *formulaEditor = nullptr;
};
