#include "engine/projectstructure.h"

#include "model/omform.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omoperation.h"

namespace {
template <typename T> T *findById(const QList<T *> &items, int id)
{
    for (T *item : items) {
        if (item->id == id)
            return item;
    }
    return nullptr;
}
} // namespace

omObject *projectStructure::FindObj(int id) const
{
    return findById(Objects(), id);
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

omForm *projectStructure::FindForm(int id) const
{
    return findById(Forms(), id);
}

omOperation *projectStructure::FindMacro(int id) const
{
    return findById(Macros(), id);
}
