#pragma once

#include "designer/modalmacroframe.h"
#include "model/omoperationsetvalue.h"

class SmartPlainTextEdit;

namespace Ui {
class modalMacroSetValue;
}

// The editor of a set-field-value operation: the frame's rows, then the target field, the
// value, the condition and the two messages that only a condition makes sense of.
class modalMacroSetValue : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroSetValue(sdiObjects *designer, const QStringList &forbiddenNames);
    ~modalMacroSetValue() override;

    void Init(const omOperationSetValue &macro, bool edit, bool copy);

public slots:
    void conditionChanged();

protected:
    omOperation *model() override { return &macro; }
    void ownerChanged(const omObject *object) override;
    void writeOwn() override;

private:
    void translateUi();

    Ui::modalMacroSetValue *ui;
    omOperationSetValue macro;
    SmartPlainTextEdit *editValue;
    SmartPlainTextEdit *editCondition;
    SmartPlainTextEdit *editMessageSuccess;
    SmartPlainTextEdit *editMessageFail;
};
