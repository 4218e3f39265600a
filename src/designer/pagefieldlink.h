#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageFieldLink;
}

// The property page of Link-to-field fields: the Object-link field of this object the link
// goes through, the linked object's field it shows and the parameter passed from a form.
class pageFieldLink : public pageField
{
    Q_OBJECT
public:
    explicit pageFieldLink(QWidget *parent);
    ~pageFieldLink() override;

    void Load(omField *field);

public slots:
    void linkFieldObjLinkChanged(int idx);
    void linkFieldFieldChanged(int idx);
    void linkFieldParamOutEdited(QString text);
    void updateFieldLink();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    // Whether a list or result form of the owner object shows the field.
    bool usedInForms() const;

    Ui::pageFieldLink *ui;
};
