#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;

namespace Ui {
class pageCondition;
}

// The property page of Condition fields: whether the rule is active, the condition and what
// happens when it holds: a value assigned to a field, saving blocked, or a message.
class pageCondition : public pageField
{
    Q_OBJECT
public:
    explicit pageCondition(QWidget *parent);
    ~pageCondition() override;

    void Load(omField *field);
    // Lines up the labels of the two kinds' rows with the main grid.
    void fixConditionLabelWidthes();

public slots:
    void conditionSetInactive();
    void conditionSetActive();
    void conditionConditionChanged();
    void conditionExecuteChanged(int index);
    void conditionAssignToEdited();
    void conditionAssignValueEdited();
    void conditionMessageChanged();

private:
    void setupControls();
    void connectSignalsToSlots();

    Ui::pageCondition *ui;
    SmartPlainTextEdit *conditionEditor = nullptr;
    SmartPlainTextEdit *messageEditor = nullptr;
};
