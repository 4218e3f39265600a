#include "structure/macroeditorrules.h"

#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"

#include <QMap>

omObject *macroEditorRules::OwnerObject(const projectStructure &structure, int ownerId)
{
    // A form id wins over an object of the same number.
    if (const omForm *form = structure.FindForm(ownerId))
        return structure.FindObj(form->objectId);
    return structure.FindObj(ownerId);
}

QStringList macroEditorRules::TabTitles(const omObject *object)
{
    const QStringList titles = object ? omObject::GetDetailTabs(object) : QStringList();
    QStringList tabs;
    for (int tab = 1; tab <= TabCount; ++tab)
        tabs << (tab <= titles.size() ? titles.at(tab - 1) : QString::number(tab));
    return tabs;
}

QString macroEditorRules::TypedName(const QString &prefix, const QString &name)
{
    return prefix.simplified() + name.simplified();
}

bool macroEditorRules::NameRefused(const QString &prefixedName, const QStringList &forbidden)
{
    return prefixedName.isEmpty() || forbidden.contains(prefixedName, Qt::CaseSensitive);
}

QList<omField *> macroEditorRules::SetValueFields(const omObject *object)
{
    if (!object)
        return {};
    const QList<Enums::FieldType> types{Enums::FT_String, Enums::FT_Number, Enums::FT_Date,
                                        Enums::FT_Time,   Enums::FT_Switch, Enums::FT_Object};
    // QMap orders QString keys by code unit, so "B" comes before "a".
    QMap<QString, omField *> byName;
    for (omField *field : omObject::FindFieldsByTypes(object, types))
        byName.insert(field->PrefixedName(), field);
    return byName.values();
}

QString macroEditorRules::TabsText(const QList<int> &tabs, const QStringList &detailTabs)
{
    QStringList shown;
    for (const int tab : tabs)
        shown << (tab >= 1 && tab <= detailTabs.size() ? detailTabs.at(tab - 1)
                                                       : QString::number(tab));
    return shown.join(QStringLiteral(", "));
}
