#include "structure/deletionguards.h"

#include "core/translator.h"
#include "model/omformbal.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformsms.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omoperation.h"
#include "structure/objecteditorrules.h"
#include "structure/structurestore.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool sameEnds(int a, int b, int x, int y)
{
    return (a == x && b == y) || (a == y && b == x);
}

// A link object between a and b is used by an equal-link tab or an SMS form joining the two.
bool usesLink(const omForm *form, int a, int b)
{
    if (form->objectId != a && form->objectId != b)
        return false;
    if (const auto *link = dynamic_cast<const omFormLink *>(form)) {
        for (const omFormChild *child : link->children) {
            if (child->relation == Enums::Rel_Equal &&
                sameEnds(form->objectId, child->childObjectId, a, b))
                return true;
        }
    }
    if (const auto *sms = dynamic_cast<const omFormSMS *>(form))
        return sameEnds(sms->objectId, sms->recipientObjectId, a, b);
    return false;
}

bool usesObject(const omForm *form, int id)
{
    if (form->objectId == id)
        return true;
    if (const auto *link = dynamic_cast<const omFormLink *>(form))
        return link->FindChild(id) != nullptr;
    if (const auto *bal = dynamic_cast<const omFormBal *>(form))
        return bal->ContainsObjId(id);
    if (const auto *sms = dynamic_cast<const omFormSMS *>(form))
        return sms->recipientObjectId == id;
    return false;
}

using trKeys::tr;
} // namespace

deletionGuards::refusal deletionGuards::ObjectInUse(const structureStore &store,
                                                    const omObject *object)
{
    refusal result;
    if (!object)
        return result;
    const QList<omObjLinkField *> ends = omObject::FindInnerLinks(object);
    if (object->type == Enums::OT_Link && ends.size() == 2) {
        for (const omForm *form : store.formList) {
            if (usesLink(form, ends.at(0)->objectId, ends.at(1)->objectId)) {
                result.text = tr("Object is used in forms (%1)").arg(form->PrefixedName());
                result.box = true;
                return result;
            }
        }
    }
    for (const omObject *other : store.objList) {
        if (other == object)
            continue;
        if (!other->FindLinksToObject(object->id).isEmpty()) {
            result.text =
                tr("Cannot be removed: the object <b>%1</b> is used in other objects (%2).")
                    .arg(object->name, other->PrefixedName());
            return result;
        }
    }
    for (const omOperation *macro : store.macroList) {
        if (macro->ownerId == object->id) {
            result.text = tr("Cannot be removed: the object <b>%1</b> is used in operations (%2).")
                              .arg(object->name, macro->PrefixedName());
            return result;
        }
    }
    for (const omForm *form : store.formList) {
        if (usesObject(form, object->id)) {
            result.text = tr("Cannot be removed: the object <b>%1</b> is used in forms (%2).")
                              .arg(object->name, form->PrefixedName());
            return result;
        }
    }
    return result;
}

deletionGuards::refusal deletionGuards::FormInUse(const structureStore &store, const omForm *form)
{
    refusal result;
    if (!form)
        return result;
    for (const omOperation *macro : store.macroList) {
        if (macro->ownerId == form->id) {
            result.text = tr("Cannot be removed: the form <b>%1</b> is used in operations (%2).")
                              .arg(form->name, macro->PrefixedName());
            return result;
        }
    }
    return result;
}

QString deletionGuards::ElementFolder(const QString &projectFolder, const QString &prefixedName)
{
    if (prefixedName.isEmpty() || objectEditorRules::FolderUnsafe(prefixedName) ||
        prefixedName.contains(QLatin1Char('/')) || prefixedName.contains(QLatin1Char('\\')))
        return QString();
    const QString project = QFileInfo(projectFolder).canonicalFilePath();
    if (project.isEmpty())
        return QString();
    const QString path = QDir(project).filePath(prefixedName);
    const QFileInfo info(path);
    // A link would lead the move or the trash out of the project.
    if (info.isSymLink())
        return QString();
    return path;
}
