#include "runtime/link/avsublistequal.h"

#include "model/omfield.h"
#include "model/omformlink.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "widgets/windowhost.h"

avSublistEqual::avSublistEqual(windowHost *host, const omFormLink *form, int equalObjId, int gotoId,
                               bool manage, QWidget *parent)
    : avSublist(host, Enums::Rel_Equal, LinkObject(host, form->objectId, equalObjId), equalObjId,
                manage, parent),
      gotoId(gotoId)
{
    if (!listed)
        return;
    for (omField *field : listed->fields) {
        // The link to the form's own record is the same in every row.
        const auto *link = dynamic_cast<const omObjLinkField *>(field);
        if (link && link->innerLink && link->objectId == form->objectId &&
            form->objectId != equalObjId)
            continue;
        if (field->display != Enums::FD_ListAndTab || !omField::CanBeInList(field->type))
            continue;
        addColumn(field);
    }
}

omObject *avSublistEqual::LinkObject(const windowHost *host, int first, int second)
{
    if (!host)
        return nullptr;
    const QList<int> order = host->GetOrder();
    for (int id : order) {
        omObject *object = host->FindObj(id);
        if (!object || object->type != Enums::OT_Link)
            continue;
        const QList<omObjLinkField *> links = omObject::FindInnerLinks(object);
        if (links.size() != 2)
            continue;
        const int a = links.at(0)->objectId;
        const int b = links.at(1)->objectId;
        if ((a == first && b == second) || (a == second && b == first))
            return object;
    }
    return nullptr;
}

void avSublistEqual::create()
{
    emit OpenModalEqual(objId, -1);
}

void avSublistEqual::edit()
{
    if (recId != -1)
        emit OpenModalEqual(listedObjId, recId);
}
