#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageNumber;
}

// The property page of Number fields: decimals, suffix, how a new record's value starts
// (a value, one more than the greatest, the last one) and the field it is copied from.
class pageNumber : public pageField
{
    Q_OBJECT
public:
    explicit pageNumber(QWidget *parent);
    ~pageNumber() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void numberSetInitialValue();
    void numberSetInitialMaxPlusOne();
    void numberSetInitialLast();
    void numInitialValueChanged(double val);
    void numDecimalsChanged(int prec);
    void numSuffixEdited(const QString &suf);
    void numCopyEdited(const QString &value);
    void numDependsChanged();
    void updateNumberBox();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    void enableInitialRows(int mode);

    Ui::pageNumber *ui;
};
