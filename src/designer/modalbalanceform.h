#pragma once

#include "designer/designerfieldlist.h"
#include "designer/formdesignerdialog.h"
#include "model/omformbal.h"

#include <QStringList>

class QPoint;

class omForm;
class propFormBal;

namespace Ui {
class modalBalanceForm;
}

// The balance-form designer: name, prefix, group and main object of the form, the headers
// and flags of the card's basic columns, its extra columns and its filter fields. It edits a
// working copy with elements of its own and hands it back through SaveForm; Cancel drops it.
class modalBalanceForm : public formDesignerDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalBalanceForm(sdiObjects *designer, QStringList existingNames, bool edit);
    ~modalBalanceForm() override;

    // Loads a stored form and selects the filter field of that prefixed name.
    void Init(const omFormBal &stored, const QString &lastFieldName);

    // A drop at pos (extra-column list viewport coordinates) of a row dragged from source.
    void dropOnExtraList(const QObject *source, const QPoint &pos);

    const omFormBal &WorkingForm() const { return form; }

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formObjChanged(int idx) override;
    void save() override;

private:
    void translateUi();
    void setupToolbox();
    // The extra columns (modalbalanceformfields.cpp): added by field type, renamed in place.
    designerFieldList::formSide extraColumns();
    // The filter fields (modalbalanceformfields.cpp) with the filter property panel.
    designerFieldList::formSide filterFields();

    Ui::modalBalanceForm *ui;
    propFormBal *panel = nullptr;
    designerFieldList *extraList = nullptr;
    designerFieldList *filterList = nullptr;
    omFormBal form;
};
