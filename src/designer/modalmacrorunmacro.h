#pragma once

#include "designer/modalmacroframe.h"
#include "model/omoperationrunmacro.h"

namespace Ui {
class modalMacroRunMacro;
}

// The editor of a run-another-operation operation: the frame's rows, then the watched field
// and the operation it runs. It has no button, so its tabs are shown but not chosen.
class modalMacroRunMacro : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroRunMacro(sdiObjects *designer, const QStringList &forbiddenNames);
    ~modalMacroRunMacro() override;

    void Init(const omOperationRunMacro &macro, bool edit, bool copy);

protected:
    omOperation *model() override { return &macro; }
    void ownerChanged(const omObject *object) override;
    void writeOwn() override;

private:
    void translateUi();

    Ui::modalMacroRunMacro *ui;
    omOperationRunMacro macro;
};
