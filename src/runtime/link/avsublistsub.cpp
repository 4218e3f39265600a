#include "runtime/link/avsublistsub.h"

#include "model/omfield.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/windowhost.h"

avSublistSub::avSublistSub(windowHost *host, const omFormLink *form, const omFormChild *child,
                           QWidget *parent)
    : avSublist(host, Enums::Rel_Subordinated, host ? host->FindObj(child->childObjectId) : nullptr,
                child->childObjectId, child->manageRecords, parent)
{
    if (!listed)
        return;
    // The link back to the form's record says nothing that the form does not show.
    const omField *back = omObject::FindInnerLink(const_cast<omObject *>(listed), form->objectId);
    for (omField *field : listed->fields) {
        if (field == back || field->display != Enums::FD_ListAndTab ||
            !omField::CanBeInList(field->type))
            continue;
        addColumn(field);
    }
}

void avSublistSub::create()
{
    emit OpenModalSub(listedObjId, -1, false, singleFile);
}

void avSublistSub::edit()
{
    if (recId != -1)
        emit OpenModalSub(listedObjId, recId, false, singleFile);
}
