#pragma once

#include "designer/pagefield.h"

namespace Ui {
class pageObjLink;
}

// The property page of Object-link fields: the source object, the back link in it, the
// initial value, the copy rule, the filter with its initial value and the parameters.
class pageObjLink : public pageField
{
    Q_OBJECT
public:
    explicit pageObjLink(QWidget *parent);
    ~pageObjLink() override;

    void Load(omField *field, QStringList detailTabs);
    // Lists the Object-link fields of the object that link back to the owner object.
    void updateBackLink(int objectId);

public slots:
    void objSetNoFilter();
    void objSetFilterBelow();
    void objSetFilterOnTab();
    void linkObjSourceChanged(int index);
    void linkObjInitialEdited(const QString &initial);
    void linkObjBacklinkChanged(int index);
    void linkObjFilterInitialChanged(const QString &value);
    void linkObjParamOutEdited(const QString &text);
    void linkObjParamInEdited(const QString &text);
    void linkObjCopyEdited(const QString &text);
    void updateObjBox();

private:
    void setupControls();
    void translateUi();
    void connectSignalsToSlots();
    void setFilter(int placement);

    Ui::pageObjLink *ui;
};
