#pragma once

#include <QWidget>

class omFormEmailField;
class omFormEmailNotify;
class sdiObjects;

namespace Ui {
class propFormEmailNotify;
}

// The properties of one field of an e-mail notification form: list column, filter placement
// and, by kind, the filter's and a new record's initial value. Every change is written into
// the field at once.
class propFormEmailNotify : public QWidget
{
    Q_OBJECT
public:
    propFormEmailNotify(QWidget *parent, sdiObjects *designer, omFormEmailNotify *form);
    ~propFormEmailNotify() override;

    // Shows the page of the field's kind with its values; later edits go to this field.
    void LoadField(omFormEmailField *field);
    // Shows the empty page; no control can then reach the field loaded last.
    void LoadEmpty();
    void translateUi();
    void connectSignalsToSlots();

private slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetVisibleFilter();
    void fieldSetHiddenFilter();
    void stringFilterInitialValueEdited(QString initial);
    void radioFilterInitialValueEdited(QString initial);
    void objInitialValueEdited(QString initial);
    void objFilterInitialValueEdited(QString initial);
    void compositeFilterInitialValueEdited(QString initial);

private:
    void loadString();
    void loadRadio();
    void loadObjLink();
    void loadComposite();
    void setFilter(int filter);

    Ui::propFormEmailNotify *ui;
    omFormEmailField *field = nullptr;
    sdiObjects *designer;
    omFormEmailNotify *form;
};
