#pragma once

#include "designer/pagemacro.h"

class SmartPlainTextEdit;

namespace Ui {
class pageMacroSetValue;
}

// The read-only page of a set-field-value operation: the frame, then the target field, the
// value, the condition and the two messages.
class pageMacroSetValue : public pageMacro
{
    Q_OBJECT
public:
    explicit pageMacroSetValue(QWidget *parent);
    ~pageMacroSetValue() override;

protected:
    void loadOwn(omOperation *macro, omObject *object, omForm *form) override;

private:
    void translateUi();

    Ui::pageMacroSetValue *ui;
    SmartPlainTextEdit *textValue;
    SmartPlainTextEdit *textCondition;
    SmartPlainTextEdit *textMessageSuccess;
    SmartPlainTextEdit *textMessageFail;
};
