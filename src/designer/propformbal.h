#pragma once

#include "designer/propformpanel.h"

class omFormBal;
class omFormBalField;

namespace Ui {
class propFormBal;
}

// The properties of a balance form's filter field: shown in the view's filter panel or
// hidden, and the filter's initial value. Every change is written into the field at once.
class propFormBal : public propFormPanel
{
    Q_OBJECT
public:
    propFormBal(QWidget *parent, sdiObjects *designer, omFormBal *form);
    ~propFormBal() override;

    // Shows the page of the field's kind with its values; later edits go to this field.
    // LoadEmpty shows the empty page; the field loaded last stays the edited one.
    void LoadField(omFormBalField *field);
    void translateUi();

public slots:
    void fieldSetVisibleFilter();
    void stringFilterInitialValueEdited(QString initial);
    void radioFilterInitialValueEdited(QString initial);
    void compositeFilterInitialValueEdited(QString initial);
    void objFilterInitialValueEdited(QString initial);

protected:
    // A balance filter field is no list field: the placement goes into it.
    void placeFilter(int placement) override;

private:
    void setInitial(const QString &initial);

    Ui::propFormBal *ui;
    omFormBalField *field = nullptr;
};
