#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;

namespace Ui {
class pageComposite;
}

// The property page of Composite fields: the text formula, and Apply, which asks the object
// editor to recompute the stored records with it.
class pageComposite : public pageField
{
    Q_OBJECT
public:
    explicit pageComposite(QWidget *parent);
    ~pageComposite() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void compositeFormulaChanged();
    void compositeApplyFormula();

private:
    void setupControls();
    void connectSignalsToSlots();

    Ui::pageComposite *ui;
    SmartPlainTextEdit *formulaEditor = nullptr;
};
