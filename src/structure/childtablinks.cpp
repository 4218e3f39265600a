#include "structure/childtablinks.h"

#include "core/str.h"
#include "engine/projectstructure.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

namespace {
std::unique_ptr<omObjLinkField> hiddenLink(int fid, const QString &name, int target, bool inner)
{
    auto link = std::make_unique<omObjLinkField>(fid, name);
    link->prefix = Str::SysPrefix();
    link->display = Enums::FD_Hidden;
    link->innerLink = inner;
    link->objectId = target;
    return link;
}
} // namespace

std::unique_ptr<omObjLinkField> childTabLinks::InnerLink(const omObject &child,
                                                         const omObject &formObject)
{
    const QList<omObjLinkField *> inner = omObject::FindInnerLinks(&child);
    for (const omObjLinkField *link : inner) {
        if (link->objectId == formObject.id)
            return nullptr;
    }
    return hiddenLink(child.nextFieldId, formObject.name, formObject.id, true);
}

std::unique_ptr<omObjLinkField> childTabLinks::DependencyLink(const omObject &child,
                                                              const omObject &second)
{
    if (!child.FindLinksToObject(second.id).isEmpty())
        return nullptr;
    return hiddenLink(child.nextFieldId, second.PrefixedName(), second.id, false);
}

QString childTabLinks::LinkName(const omObject &object)
{
    return object.id == 0 ? Str::AllObjectsAndForms() : object.name;
}

std::unique_ptr<omObject> childTabLinks::LinkObject(const projectStructure &structure, int first,
                                                    int second)
{
    const omObject *a = structure.FindObj(qMin(first, second));
    const omObject *b = structure.FindObj(qMax(first, second));
    if (!a || !b || structure.FindLinkObj(a->id, b->id))
        return nullptr;
    auto link =
        std::make_unique<omObject>(1, QStringLiteral("%1-%2").arg(LinkName(*a), LinkName(*b)), 3);
    link->type = Enums::OT_Link;
    link->prefix = Str::SysPrefix();
    link->inMenu = false;
    int fid = 1;
    for (const omObject *end : {a, b}) {
        auto *field = new omObjLinkField(fid++, LinkName(*end));
        field->display = Enums::FD_ListAndTab;
        field->innerLink = true;
        field->objectId = end->id;
        link->AppendField(field);
    }
    link->nextFieldId = 3;
    return link;
}
