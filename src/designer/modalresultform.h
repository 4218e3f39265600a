#pragma once

#include "designer/designerfieldlist.h"
#include "designer/formdesignerdialog.h"
#include "model/omformres.h"

#include <QStringList>

class MultiBox;
class omForm;
class propFormResult;

namespace Ui {
class modalResultForm;
}

// The result-form designer: name, prefix, object, group, records count, calculation mode,
// post-condition, record buttons and editable tabs of a result form, and its ordered fields
// with the field property panel. It edits a deep working copy, fields included, and hands it
// back through SaveForm; Cancel, Escape and closing drop it and leave the stored form as it
// was.
class modalResultForm : public formDesignerDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalResultForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy);
    ~modalResultForm() override;

    // Loads a stored form (edit and copy) and selects the field of that prefixed name.
    void Init(const omFormRes &form, const QString &lastFieldName);

    const omFormRes &WorkingForm() const { return form; }
    propFormResult *Panel() const { return panel; }

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formObjChanged(int idx) override;
    void save() override;

private:
    void translateUi();
    void setupControls();
    designerFieldList::formSide fields();

    Ui::modalResultForm *ui;
    propFormResult *panel = nullptr;
    MultiBox *editableTabList = nullptr;
    omFormRes form;
    // The splitters are shared out once, when the dialog first shows.
    bool splitSet = false;
};
