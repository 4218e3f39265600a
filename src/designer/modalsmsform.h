#pragma once

#include "designer/formdesignerdialog.h"
#include "model/omformsms.h"

#include <QStringList>

class QComboBox;
class omField;
class omForm;

namespace Ui {
class modalSMSForm;
}

// The SMS-mailing form designer: name, prefix and group of the form, its message object with
// the text template, its recipient object with the phone and gateway fields, and, for a
// stored form, the service fields of the link object between the two. It edits a working
// copy and hands it back through SaveForm; Cancel drops it.
class modalSMSForm : public formDesignerDialog
{
    Q_OBJECT
public:
    // existingNames: the prefixed names of all objects and forms.
    modalSMSForm(sdiObjects *designer, QStringList existingNames, bool edit);
    ~modalSMSForm() override;

    void Init(const omFormSMS &stored);

signals:
    void SaveForm(omForm *formEdit);

public slots:
    void formObjChanged(int index) override;
    void recipObjChanged(int index);
    void save() override;

private:
    void translateUi();
    void fillServiceFields();
    static void addField(QComboBox *box, const omField *field);
    static void select(QComboBox *box, int number);
    // The number of the entry shown; -1, "not set", when none is.
    static int chosen(const QComboBox *box);

    Ui::modalSMSForm *ui;
    omFormSMS form;
};
