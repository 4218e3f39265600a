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
class modalChildTabStandIn;
}

// A plain editor of one child tab of a list form: its name, object, relation, records
// management, go-to target and the child list it depends on. It stands in for the tab editor
// that is not there yet and hands its tab back through SaveFormChild, as that editor does.
class modalChildTabStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    // names: the names a tab may not take (case-sensitive); usedIds: the objects that have a
    // tab of the form already. A new dialog works on a new tab of its own.
    modalChildTabStandIn(sdiObjects *page, omFormLink *form, bool edit, QStringList names,
                         QList<int> usedIds);
    ~modalChildTabStandIn() override;

    // From now on the dialog works on the stored tab itself, on its child object.
    void Init(omFormChild *tab, omObject *child);

signals:
    // Emitted once by Save; a new tab passes to the receiver.
    void SaveFormChild(omFormChild *tab, bool edit);

public slots:
    void save();

private:
    void objectChosen();
    void fillGoto(int objectId);

    Ui::modalChildTabStandIn *ui;
    sdiObjects *page;
    omFormLink *form;
    bool edit;
    QStringList names;
    std::unique_ptr<omFormChild> created;
    omFormChild *tab;
};
