#pragma once

#include "runtime/link/avsublist.h"

class omFormLink;

// The sub-list of the records of another object that a link object pairs with the form's
// current record: the rows of the link object's table that hold the current record.
class avSublistEqual : public avSublist
{
    Q_OBJECT
public:
    // equalObjId: the other object; gotoId: the form or object its go-to opens.
    avSublistEqual(windowHost *host, const omFormLink *form, int equalObjId, int gotoId,
                   bool manage, QWidget *parent = nullptr);

    int gotoId;

    // The link object of the project that pairs the two objects; null for none.
    static omObject *LinkObject(const windowHost *host, int first, int second);

protected:
    void create() override;
    void edit() override;
};
