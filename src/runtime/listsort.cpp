#include "runtime/listsort.h"

#include "core/str.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <utility>

listSort::listSort(ObjectFinder findObject) : m_findObject(std::move(findObject)) {}

QString listSort::Key(const omObject *object, int fieldId, bool ascending) const
{
    omField *field = omObject::FindField(object, fieldId);
    if (!field || !omField::CanBeSortField(Enums::FieldType(field->type)))
        return QString();
    return fieldKey(field, ascending);
}

QString listSort::fieldKey(const omField *field, bool ascending) const
{
    const QString direction = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    if (field->type == Enums::FT_Object) {
        const int linkedId = static_cast<const omObjLinkField *>(field)->objectId;
        omObject *linked = m_findObject ? m_findObject(linkedId) : nullptr;
        omField *first = omObject::GetFirstField(linked);
        if (!first)
            return QString();
        return QStringList{first->type == Enums::FT_Number ? QStringLiteral("1")
                                                           : QStringLiteral("0"),
                           QString::number(field->id), direction, QString::number(linked->id),
                           QString::number(first->id)}
            .join(Str::Colon());
    }
    return QStringList{field->type == Enums::FT_Number ? QStringLiteral("1") : QStringLiteral("0"),
                       QString::number(field->id), direction}
        .join(Str::Colon());
}

QString listSort::ObjectSortStr(const omObject *object) const
{
    if (!object || object->sortField == -1)
        return QString();
    QStringList keys;
    for (const auto &[fieldId, ascending] :
         {std::make_pair(object->sortField, object->sortAscending),
          std::make_pair(object->sortField2, object->sortAscending2)}) {
        if (fieldId == -1)
            continue;
        const omField *field = omObject::FindField(object, fieldId);
        if (!field)
            continue;
        const QString key = fieldKey(field, ascending);
        // A link whose object has no first field leaves the order unsorted rather than half
        // sorted.
        if (key.isEmpty())
            return QString();
        keys << key;
    }
    return keys.join(Str::Sep3());
}

QString listSort::GetSortStr(const omObject *object) const
{
    if (m_field != -1) {
        const QString key = Key(object, m_field, m_ascending);
        if (!key.isEmpty())
            return key;
    }
    return ObjectSortStr(object);
}

bool listSort::Click(const omObject *object, int fieldId)
{
    if (Key(object, fieldId, true).isEmpty())
        return false;
    if (m_field == fieldId) {
        m_ascending = !m_ascending;
    } else {
        m_field = fieldId;
        m_ascending = true;
    }
    return true;
}

void listSort::Reset()
{
    m_field = -1;
    m_ascending = true;
}
