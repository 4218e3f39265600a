#include "structure/objecteditorrules.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omfieldlinkfield.h"
#include "model/omformbal.h"
#include "model/omformbalobj.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"

#include <QStringList>

namespace {
using trKeys::tr;

omObject *findObject(const QList<omObject *> &objects, int id)
{
    for (omObject *object : objects) {
        if (object && object->id == id)
            return object;
    }
    return nullptr;
}

// The object and field whose Link-to-field field shows the edited object's field; the last
// pair found. A broken link leaves that one field aside, not the rest of its object.
QString linkToFieldUser(const QList<omObject *> &objects, const omObject &edited, int fid)
{
    QString found;
    for (const omObject *object : objects) {
        if (!object)
            continue;
        const QList<omField *> links = omObject::FindFieldsByType(object, Enums::FT_FieldLink);
        for (const omField *field : links) {
            const auto *link = static_cast<const omFieldLinkField *>(field);
            const auto *objLink =
                dynamic_cast<const omObjLinkField *>(omObject::FindField(object, link->linkFid));
            if (!objLink)
                continue;
            const omObject *target = findObject(objects, objLink->objectId);
            if (!target)
                continue;
            if (target->id == edited.id && link->linkedFid == fid) {
                found = tr("Object <b>%1</b> contains link to field (<b>%2</b>)")
                            .arg(object->PrefixedName().toHtmlEscaped(),
                                 link->PrefixedName().toHtmlEscaped());
                break;
            }
        }
    }
    return found;
}

bool listFormUses(const omFormLink *form, const omObject &edited, const omField *field)
{
    if (form->objectId == edited.id) {
        if (omFormLink::FindField(form, field->id))
            return true;
        if (form->view == 2 && (form->columnFid == field->id || form->rowFid == field->id ||
                                form->valueFid == field->id))
            return true;
    }
    if (omField::IsInnerLink(field)) {
        const int pointsTo = static_cast<const omObjLinkField *>(field)->objectId;
        if (form->objectId == pointsTo) {
            for (const omFormChild *child : form->children) {
                if (child->childObjectId == edited.id && child->relation == Enums::Rel_Subordinated)
                    return true;
            }
        }
    }
    return false;
}

bool formUses(const omForm *form, const omObject &edited, const omField *field)
{
    if (const auto *list = dynamic_cast<const omFormLink *>(form))
        return listFormUses(list, edited, field);
    if (const auto *result = dynamic_cast<const omFormRes *>(form)) {
        if (result->objectId != edited.id)
            return false;
        for (const auto &column : result->fields) {
            if (column && column->id == field->id)
                return true;
        }
        return false;
    }
    if (const auto *balance = dynamic_cast<const omFormBal *>(form)) {
        for (const auto &source : balance->balObjects) {
            if (!source || source->objectId != edited.id)
                continue;
            if (source->dateFid == field->id || source->incomeFid == field->id ||
                source->expenseFid == field->id)
                return true;
            for (int fid : source->extraFids) {
                if (fid == field->id)
                    return true;
            }
        }
    }
    return false;
}
} // namespace

QString objectEditorRules::FieldInUse(const QList<omObject *> &objects,
                                      const QList<omForm *> &forms, const omObject &edited,
                                      const omField *field)
{
    if (!field)
        return QString();
    const QString link = linkToFieldUser(objects, edited, field->id);
    if (!link.isEmpty())
        return link;
    QString formName;
    for (const omForm *form : forms) {
        if (form && formUses(form, edited, field))
            formName = form->PrefixedName();
    }
    if (!formName.isEmpty())
        return tr("Field is used in forms (%1)").arg(formName.toHtmlEscaped());
    if (edited.type == Enums::OT_Link && omField::IsInnerLink(field))
        return tr("Cannot delete key field of equal link object");
    return QString();
}

QString objectEditorRules::FieldError(const omField *field)
{
    QString text;
    switch (field->type) {
    case Enums::FT_Object:
        if (static_cast<const omObjLinkField *>(field)->objectId == -1)
            text = tr("Field <b>%1</b>: source not specified");
        break;
    case Enums::FT_FieldLink: {
        const auto *link = static_cast<const omFieldLinkField *>(field);
        if (link->linkFid == -1 || link->linkedFid == -1)
            text = tr("Field <b>%1</b>: source not specified");
        break;
    }
    case Enums::FT_Switch:
        if (static_cast<const omRadioField *>(field)->variants.size() < 2)
            text = tr("Field <b>%1</b>: specify at least two values separated by comma.");
        break;
    case Enums::FT_Period: {
        const auto *period = static_cast<const omPeriodField *>(field);
        // "-1" is what the Period page stores for no choice.
        const auto missing = [](const QString &date) {
            return date.isEmpty() || date == QLatin1String("-1");
        };
        if (missing(period->firstDate) || missing(period->secondDate) ||
            period->firstDate == period->secondDate)
            text = tr("Field <b>%1</b>: specify dates");
        break;
    }
    default:
        break;
    }
    return text.isEmpty() ? text : text.arg(field->PrefixedName().toHtmlEscaped());
}

bool objectEditorRules::FolderUnsafe(const QString &prefixedName)
{
    // The project's own folders: deleting or renaming the element would take them along.
    return prefixedName == QLatin1String(".") || prefixedName == QLatin1String("..") ||
           prefixedName == Str::dirFiles() || prefixedName == Str::dirResource() ||
           prefixedName == Str::dirImport();
}
