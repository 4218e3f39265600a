#pragma once

#include <QWidget>

class omFormBal;
class omFormBalField;
class sdiObjects;

namespace Ui {
class propFormBal;
}

// The properties of a balance form's filter field: shown in the view's filter panel or
// hidden, and the filter's initial value. Every change is written into the field at once.
class propFormBal : public QWidget
{
    Q_OBJECT
public:
    propFormBal(QWidget *parent, sdiObjects *designer, omFormBal *form);
    ~propFormBal() override;

    // Shows the page of the field's kind with its values; later edits go to this field.
    void LoadField(omFormBalField *field);
    // Shows the empty page; the field loaded last stays the edited one.
    void LoadEmpty();
    void translateUi();

public slots:
    void fieldSetVisibleFilter();
    void fieldSetHiddenFilter();
    void stringFilterInitialValueEdited(QString initial);
    void radioFilterInitialValueEdited(QString initial);
    void compositeFilterInitialValueEdited(QString initial);
    void objFilterInitialValueEdited(QString initial);

private:
    void setInitial(const QString &initial);

    Ui::propFormBal *ui;
    omFormBalField *field = nullptr;
    sdiObjects *designer;
    omFormBal *form;
};
