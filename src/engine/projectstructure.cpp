#include "engine/projectstructure.h"

#include "model/omobject.h"
#include "model/omobjlinkfield.h"

omObject *projectStructure::FindObj(int id) const
{
    const QList<omObject *> objects = Objects();
    for (omObject *object : objects) {
        if (object->id == id)
            return object;
    }
    return nullptr;
}

omObject *projectStructure::FindLinkObj(int first, int second) const
{
    const QList<omObject *> objects = Objects();
    for (omObject *object : objects) {
        if (object->type != Enums::OT_Link)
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
