#pragma once

#include "runtime/link/avsublist.h"

class omFormChild;
class omFormLink;

// The sub-list of the child records of the form's current record: the records of the child
// object whose link to the form's object holds the current record.
class avSublistSub : public avSublist
{
    Q_OBJECT
public:
    avSublistSub(windowHost *host, const omFormLink *form, const omFormChild *child,
                 QWidget *parent = nullptr);

protected:
    void create() override;
    void edit() override;
};
