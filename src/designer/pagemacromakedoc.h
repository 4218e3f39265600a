#pragma once

#include "designer/pagemacro.h"

namespace Ui {
class pageMacroMakeDoc;
}

// The read-only page of a make-document operation: the frame, the template and whether the
// document is printed or opened.
class pageMacroMakeDoc : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroMakeDoc(QWidget *parent);
    ~pageMacroMakeDoc() override;

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    Ui::pageMacroMakeDoc *ui;
};
