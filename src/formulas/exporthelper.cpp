#include "formulas/exporthelper.h"

#include "core/str.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"

ExportHelper::ExportHelper(ObjectFinder findObject, QObject *parent)
    : QObject(parent), m_findObject(std::move(findObject))
{}

void ExportHelper::processField4Export(int oid, omField *field, const QString &namePrefix,
                                       const QString &pathPrefix, int parentOid, bool second,
                                       unsigned char depth, const QList<Enums::FieldType> &excluded)
{
    // Passwords are left out wherever they lie, in the object itself or behind its links.
    if (!field || !omField::CanBeExported(field->type) || excluded.contains(field->type) ||
        omStringField::IsPassword(field))
        return;
    if (parentOid == -1 && !visitedObjects.contains(oid))
        visitedObjects.append(oid);

    QString name = namePrefix;
    if (!name.isEmpty())
        name += QLatin1Char('.');
    name += field->PrefixedName();
    QString path = pathPrefix;
    if (!path.isEmpty())
        path += Str::Sep5();
    path += QString::number(oid) + Str::Sep6() + QString::number(field->id);

    if (field->type == Enums::FT_Object) {
        const auto *link = static_cast<const omObjLinkField *>(field);
        const omObject *target = m_findObject ? m_findObject(link->objectId) : nullptr;
        if (!target)
            return;
        // A link back to the object we came from is followed once; any other link into the
        // path would loop.
        if (visitedObjects.contains(target->id) && target->id != parentOid)
            return;
        if (depth != 0 && visitedObjects.size() >= depth)
            return;
        visitedObjects.append(target->id);
        const bool backLink = target->id == parentOid;
        for (omField *inner : target->fields) {
            if (backLink && (inner->type == Enums::FT_Object || inner->type == Enums::FT_FieldLink))
                continue;
            if (!omField::CanBeExported(inner->type))
                continue;
            processField4Export(target->id, inner, name, path, oid, second, depth, excluded);
        }
        visitedObjects.removeLast();
        return;
    }

    if (second) {
        const int index = secondNames.size();
        secondNames.insert(index, name);
        secondFields.insert(index, field);
        secondPaths.insert(index, path);
        return;
    }
    const int index = names.size();
    names.insert(index, name);
    ids.insert(index, qMakePair(oid, field->id));
    fields.insert(index, field);
    paths.insert(index, path);
    entriesByObject.insert(oid, qMakePair(field->id, index));
    if (!m_indexByName.contains(name))
        m_indexByName.insert(name, index);
}

void ExportHelper::Clear()
{
    names.clear();
    fields.clear();
    ids.clear();
    paths.clear();
    entriesByObject.clear();
    m_indexByName.clear();
    warnings.clear();
    visitedObjects.clear();
}

bool ExportHelper::TypeOf(const QString &name, Enums::FieldType *type) const
{
    const omField *field = FieldOf(name);
    if (!field)
        return false;
    *type = field->type;
    return true;
}
