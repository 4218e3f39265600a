#pragma once

#include "designer/pagemacro.h"

namespace Ui {
class pageMacroDadataINN;
}

// The read-only page of a company-by-tax-number operation: the frame, then the field holding
// the tax number, the ten fields that receive the company's details and when the user is
// told. The keys are not shown.
class pageMacroDadataINN : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroDadataINN(QWidget *parent);
    ~pageMacroDadataINN() override;

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    void translateUi();

    Ui::pageMacroDadataINN *ui;
};
