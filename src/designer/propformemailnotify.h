#pragma once

#include "designer/propformpanel.h"

class omFormEmailField;
class omFormEmailNotify;

namespace Ui {
class propFormEmailNotify;
}

// The properties of one field of an e-mail notification form: list column, filter placement
// and, by kind, the filter's and a new record's initial value. Every change is written into
// the field at once.
class propFormEmailNotify : public propFormPanel
{
    Q_OBJECT
public:
    propFormEmailNotify(QWidget *parent, sdiObjects *designer, omFormEmailNotify *form);
    ~propFormEmailNotify() override;

    // Shows the page of the field's kind with its values; later edits go to this field.
    // The empty page (LoadEmpty) hides every control, so none can reach the field then.
    void LoadField(omFormEmailField *field);
    void translateUi();
    void connectSignalsToSlots();

private:
    Ui::propFormEmailNotify *ui;
};
