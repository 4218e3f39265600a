#pragma once

#include "designer/pagefield.h"

class cappedTextEdit;

namespace Ui {
class pageCombi;
}

// The property page of Combination fields: the list of values and how the filter combines
// the values chosen in it.
class pageCombi : public pageField
{
    Q_OBJECT
public:
    explicit pageCombi(QWidget *parent);
    ~pageCombi() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void combiSetNoFilter();
    void combiSetFilterBelow();
    void combiSetFilterOnTab();
    void combiVariantsChanged();
    void combiConditionChanged();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    void setFilter(int filter);
    void enableCondition(bool on);

    Ui::pageCombi *ui;
    cappedTextEdit *valuesEditor = nullptr;
};
