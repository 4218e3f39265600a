#pragma once

#include "designer/modalmacroframe.h"
#include "model/omoperationprevrecdata.h"

namespace Ui {
class modalMacroPrevRecData;
}

// The editor of a value-from-previous-record operation: the frame's rows, then the source
// field, the Object field that narrows the search, and the result field.
class modalMacroPrevRecData : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroPrevRecData(sdiObjects *designer, const QStringList &forbiddenNames);
    ~modalMacroPrevRecData() override;

    void Init(const omOperationPrevRecData &macro, bool edit, bool copy);

protected:
    omOperation *model() override { return &macro; }
    void ownerChanged(const omObject *object) override;
    void writeOwn() override;

private:
    void translateUi();

    Ui::modalMacroPrevRecData *ui;
    omOperationPrevRecData macro;
};
