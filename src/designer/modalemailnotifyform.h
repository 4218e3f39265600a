#pragma once

#include "designer/designerfieldlist.h"
#include "designer/formdesignerdialog.h"
#include "model/omformemailnotify.h"

#include <QList>
#include <QStringList>

class MultiBox;
class QComboBox;
class omForm;
class omObject;
class propFormEmailNotify;

namespace Ui {
class modalEmailNotifyForm;
}

// The e-mail notification form designer: name, prefix, group, main object and mail account,
// the record buttons and detail tabs of the view, the fields of its list with their property
// panel, and the service fields the server's notification uses. It edits a working copy
// with field objects of its own and hands it back through SaveForm; Cancel drops it.
class modalEmailNotifyForm : public formDesignerDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalEmailNotifyForm(sdiObjects *designer, QStringList existingNames, bool edit, bool copy);
    ~modalEmailNotifyForm() override;

    // Loads a stored form (edit and copy) and selects the field of that prefixed name.
    void Init(const omFormEmailNotify &stored, const QString &lastFieldName);

    const omFormEmailNotify &WorkingForm() const { return form; }

signals:
    void SaveForm(omForm *formEdit, const QString &lastFieldName);

public slots:
    void formObjChanged(int idx) override;
    void recipientChanged();
    void save() override;

private:
    void translateUi();
    void readAccounts();
    void fillService(QComboBox *box, const QList<const class omField *> &fields);
    const omObject *mainObject() const;
    designerFieldList::formSide fields();

    Ui::modalEmailNotifyForm *ui;
    propFormEmailNotify *panel = nullptr;
    MultiBox *visibleTabs = nullptr;
    MultiBox *editableTabs = nullptr;
    omFormEmailNotify form;
};
