#pragma once

#include "widgets/sizesavingdialog.h"

#include <QList>
#include <QStringList>

#include <memory>

class omFormChild;
class omFormLink;
class omObject;
class sdiObjects;

namespace Ui {
class modalLinkFormChild;
}

// The editor of one child-list tab of a list form: its name, child object, relation, records
// management and go-to target, and the dependency it carries through an edit. It changes the
// tab only on Save, and hands it to the designer through SaveFormChild.
class modalLinkFormChild : public sizeSavingDialog
{
    Q_OBJECT
public:
    // tabNames: the names of the form's tabs (case-sensitive); childObjectIds: the objects that
    // have a tab of the form already, which a new tab may not take.
    modalLinkFormChild(sdiObjects *designer, omFormLink *form, bool edit, QStringList tabNames,
                       QList<int> childObjectIds);
    ~modalLinkFormChild() override;

    // An existing tab, on its child object: the dialog then edits that tab in place.
    void Init(omFormChild *child, omObject *object);

signals:
    // Emitted once by Save; a new tab passes to the receiver.
    void SaveFormChild(omFormChild *child, bool edit);

public slots:
    void nameEdited(QString text);
    void objectChanged();
    void relationChanged();
    void depObjChanged();
    void save();

private:
    void translateUi();
    void updateGoto();
    void updateDependencies();
    int chosenObjectId() const;

    Ui::modalLinkFormChild *ui;
    sdiObjects *designer;
    int formObjectId = -1;
    bool edit;
    omFormLink *form;
    // A new tab belongs to the dialog until Save hands it over.
    std::unique_ptr<omFormChild> created;
    omFormChild *child;
    QStringList names;
    // Set while the dependency lists are refilled.
    bool refilling = false;
};
