#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;

namespace Ui {
class pageHint;
}

// The property page of Hint fields: name, prefix and the formula of the hint text.
class pageHint : public pageField
{
    Q_OBJECT
public:
    explicit pageHint(QWidget *parent);
    ~pageHint() override;

    void Load(omField *field);

public slots:
    void hintFormulaChanged();

private:
    Ui::pageHint *ui;
    SmartPlainTextEdit *formulaEditor = nullptr;
};
