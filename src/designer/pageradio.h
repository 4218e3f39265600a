#pragma once

#include "designer/pagefield.h"

class cappedTextEdit;

namespace Ui {
class pageRadio;
}

// The property page of Switch fields: the list of values, how the record card shows them,
// the initial values of a new record and of the filter, the form parameters and the field
// the value is copied from.
class pageRadio : public pageField
{
    Q_OBJECT
public:
    explicit pageRadio(QWidget *parent);
    ~pageRadio() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void radioSetNoFilter();
    void radioSetFilterBelow();
    void radioSetFilterOnTab();
    void radioVariantsChanged();
    void radioSetViewRow();
    void radioSetViewList();
    void radioSetStyleText();
    void radioSetStyleImages();
    void radioInitialEdited(const QString &value);
    void radioFilterInitialEdited(const QString &value);
    void radioParamOutEdited(const QString &value);
    void radioParamInEdited(const QString &value);
    void radioCopyEdited(const QString &value);

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    void setFilter(int filter);

    Ui::pageRadio *ui;
    cappedTextEdit *valuesEditor = nullptr;
    QButtonGroup *viewGroup = nullptr;
    QButtonGroup *styleGroup = nullptr;
};
