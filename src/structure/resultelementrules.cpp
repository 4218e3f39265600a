#include "structure/resultelementrules.h"

#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <algorithm>

bool resultElementRules::NameMarked(const QString &prefixedName, const QStringList &taken)
{
    return prefixedName.isEmpty() || taken.contains(prefixedName);
}

bool resultElementRules::NameRefused(const QString &name, const QString &prefixedName,
                                     const QString &own, const QStringList &taken)
{
    if (name.trimmed().isEmpty())
        return true;
    if (!own.isEmpty() && prefixedName == own)
        return false;
    return taken.contains(prefixedName);
}

QList<QPair<QString, int>> resultElementRules::SourceObjects(const projectStructure &structure)
{
    QList<QPair<QString, int>> sources;
    const QList<omObject *> objects = structure.Objects();
    for (const omObject *object : objects) {
        if (object->id == 0 || object->type == Enums::OT_Link)
            continue;
        sources.append({object->PrefixedName(), object->id});
    }
    // By character codes, so upper case comes first; stable keeps project order for one key.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
                     });
    return sources;
}

QList<omField *> resultElementRules::LinkFields(const projectStructure &structure,
                                                const omObject *source, int formObjectId)
{
    QList<omField *> links;
    if (!source)
        return links;
    const auto linksToForm = [formObjectId](const omField *field) {
        return field && field->type == Enums::FT_Object &&
               static_cast<const omObjLinkField *>(field)->objectId == formObjectId;
    };
    for (omField *field : source->fields) {
        if (linksToForm(field)) {
            links.append(field);
            continue;
        }
        if (field->type != Enums::FT_FieldLink)
            continue;
        const auto *fieldLink = static_cast<const omFieldLinkField *>(field);
        const omField *through = omObject::FindField(source, fieldLink->linkFid);
        if (!through || through->type != Enums::FT_Object)
            continue;
        const omObject *reached =
            structure.FindObj(static_cast<const omObjLinkField *>(through)->objectId);
        if (reached && linksToForm(omObject::FindField(reached, fieldLink->linkedFid)))
            links.append(field);
    }
    return links;
}

QList<omField *> resultElementRules::SummedFields(const omObject *source)
{
    return omObject::FindFieldsByTypes(source, {Enums::FT_Number, Enums::FT_Calculation});
}
