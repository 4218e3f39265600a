#pragma once

#include "designer/pagefield.h"

class SmartPlainTextEdit;

namespace Ui {
class pageText;
}

// The property page of Text fields: the height of the record card's text box, the text a
// new record starts with and the field its value is copied from.
class pageText : public pageField
{
    Q_OBJECT
public:
    explicit pageText(QWidget *parent);
    ~pageText() override;

    void Load(omField *field, QStringList detailTabs);

public slots:
    void textInitialChanged();
    void textLineCountChanged(int count);
    void textCopyEdited(const QString &value);

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();

    Ui::pageText *ui;
    SmartPlainTextEdit *initialEditor = nullptr;
};
