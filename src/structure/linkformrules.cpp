#include "structure/linkformrules.h"

#include "structure/objecteditorrules.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omformchild.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "model/omstringfield.h"
#include "model/omtimefield.h"

bool linkFormRules::NameRefused(const QString &prefixedName, const QStringList &existing)
{
    return prefixedName.isEmpty() || existing.contains(prefixedName) ||
           objectEditorRules::FolderUnsafe(prefixedName);
}

QMap<int, QString> linkFormRules::TabTitles(const omObject *object)
{
    const QStringList own = omObject::GetDetailTabs(object);
    QMap<int, QString> titles;
    for (int tab = 1; tab <= 8; ++tab)
        titles.insert(tab, tab <= own.size() ? own.at(tab - 1) : QString::number(tab));
    return titles;
}

QList<int> linkFormRules::KeysOf(const QMap<int, QString> &titles, const QStringList &ticked)
{
    QList<int> keys;
    for (const QString &text : ticked) {
        // QMap walks its keys in ascending order.
        keys.append(titles.key(text, 0));
    }
    return keys;
}

QMultiMap<QString, omObject *> linkFormRules::ChildObjects(const omFormLink &form,
                                                           const projectStructure &structure)
{
    QMultiMap<QString, omObject *> children;
    for (const omFormChild *child : form.children) {
        omObject *object = structure.FindObj(child->childObjectId);
        if (!object)
            continue;
        children.insert(child->name, object);
        if (child->relation != Enums::Rel_Equal)
            continue;
        if (omObject *link = structure.FindLinkObj(form.objectId, object->id))
            children.insert(link->PrefixedName(), link);
    }
    return children;
}

omFormLinkField *linkFormRules::MakeColumn(const omField *field, const omField *inner)
{
    if (!field)
        return nullptr;
    omFormLinkField *column =
        omFormLinkField::createField(Enums::FormFieldType(field->type), field->id);
    if (column && field->type == Enums::FT_FieldLink && inner) {
        static_cast<omFormLinkFLinkField *>(column)->SetInnerField(
            omFormLinkField::createField(Enums::FormFieldType(inner->type), field->id));
    }
    return column;
}

void linkFormRules::DropMissingColumns(omFormLink &form, const omObject *object)
{
    for (int i = form.columns.size() - 1; i >= 0; --i) {
        if (!omObject::FindField(object, form.columns.at(i)->id))
            delete form.columns.takeAt(i);
    }
}

QList<const omField *> linkFormRules::TableCandidates(const omObject *object, int tableType,
                                                      TableRole role)
{
    QList<const omField *> found;
    if (!object)
        return found;
    for (const omField *field : object->fields) {
        const int type = field->type;
        bool fits = false;
        if (role == TableValue) {
            fits =
                omField::CanBeInTable(Enums::FieldType(type)) && !omStringField::IsPassword(field);
        } else if (tableType == Enums2::TabT_Period) {
            fits = role == TableColumn ? type == Enums::FT_Date
                                       : type == Enums::FT_Time || type == Enums::FT_Object;
        } else if (tableType == Enums2::TabT_Day) {
            const auto *time =
                type == Enums::FT_Time ? static_cast<const omTimeField *>(field) : nullptr;
            fits = role == TableColumn ? time && (time->view == Enums2::TimeV_Interval ||
                                                  time->view == Enums2::TimeV_List)
                                       : type == Enums::FT_Object;
        } else if (tableType == Enums2::TabT_Objects) {
            fits = type == Enums::FT_Object;
        }
        if (fits)
            found << field;
    }
    return found;
}
