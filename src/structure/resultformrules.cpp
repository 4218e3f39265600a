#include "structure/resultformrules.h"

#include "structure/linkformrules.h"
#include "model/omfield.h"
#include "model/omformresfield.h"
#include "model/omformresflinkfield.h"

bool resultFormRules::NameRefused(const QString &prefixedName, const QString &loadedPrefixedName,
                                  const QStringList &existing)
{
    if (!loadedPrefixedName.isEmpty() && prefixedName == loadedPrefixedName)
        return false;
    return linkFormRules::NameRefused(prefixedName, existing);
}

omFormResField *resultFormRules::MakeField(const omField *field, const omField *inner)
{
    if (!field)
        return nullptr;
    omFormResField *made =
        omFormResField::createField(Enums::FormFieldType(field->type), field->id);
    if (made && field->type == Enums::FT_FieldLink && inner) {
        static_cast<omFormResFLinkField *>(made)->SetInnerField(
            omFormResField::createField(Enums::FormFieldType(inner->type), field->id));
    }
    return made;
}

int resultFormRules::IndexAtRow(const QList<int> &fieldIds, const QList<int> &rowIds, int row)
{
    if (row < 0 || row >= rowIds.size())
        return fieldIds.size();
    const int index = fieldIds.indexOf(rowIds.at(row));
    return index < 0 ? fieldIds.size() : index;
}

int resultFormRules::MovedIndex(const QList<int> &fieldIds, const QList<int> &rowIds, int from,
                                int to)
{
    if (from < 0 || from >= rowIds.size() || from == to)
        return -1;
    const int source = fieldIds.indexOf(rowIds.at(from));
    if (source < 0)
        return -1;
    const int before = IndexAtRow(fieldIds, rowIds, to);
    // Taking the field out first shifts the fields after it one place up.
    return source < before ? before - 1 : before;
}
