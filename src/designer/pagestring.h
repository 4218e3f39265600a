#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageString;
}

// The property page of String fields: the kind of string, mask, pattern, uniqueness, column
// width, initial value and the field its value is copied from.
class pageString : public pageField
{
    Q_OBJECT
public:
    explicit pageString(QWidget *parent);
    ~pageString() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void stringSetDisplayList();
    void stringSetDisplayTab();
    void stringSubtypeChanged(int index);
    void stringInitialEdited(const QString &def);
    void stringMaskChanged(const QString &value);
    void stringRegexChanged(const QString &value);
    void stringUniqueChanged();
    void stringAutofitChanged();
    void stringWidthChanged(int w);
    void stringCopyEdited(const QString &text);

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    void enableWidthRow(bool on);

    Ui::pageString *ui;
};
