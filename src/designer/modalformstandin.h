#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

#include <memory>

class omForm;
class sdiObjects;
class QComboBox;

namespace Ui {
class modalFormStandIn;
}

// A plain editor of a form's name, prefix and objects, used for the form kinds whose own
// editor is not there yet. It works on a copy of the form and hands it back through SaveForm,
// as those editors do; it takes its object name from the editor it stands for.
class modalFormStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // existing: the prefixed names of all objects and forms, which the form may not take.
    modalFormStandIn(sdiObjects *page, Enums::FormType type, QStringList existing, bool edit,
                     bool copy);
    ~modalFormStandIn() override;

    // Loads a working copy and the column to open on. A copy proposes the source's name
    // followed by "- copy".
    void Init(const omForm &form, const QString &fieldName);

signals:
    void SaveForm(omForm *form, const QString &lastFieldName);

public slots:
    void save();

private:
    void fillObjects(QComboBox *box);
    void choose(QComboBox *box, int objectId);

    Ui::modalFormStandIn *ui;
    sdiObjects *page;
    QStringList existing;
    bool edit;
    bool copy;
    QString fieldName;
    std::unique_ptr<omForm> form;
};
