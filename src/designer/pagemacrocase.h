#pragma once

#include "designer/pagemacro.h"

namespace Ui {
class pageMacroCase;
}

// The read-only page of a declension operation: the frame, then the field to decline, the
// language, the case, the field that receives the result and when the user is told. The
// token is not shown.
class pageMacroCase : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroCase(QWidget *parent);
    ~pageMacroCase() override;

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    void translateUi();

    Ui::pageMacroCase *ui;
};
