#include "structure/macroeditorrules.h"

#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omobject.h"
#include "model/omoperation.h"

#include <QMap>

#include <algorithm>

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
    return FieldsByName(object, {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Time,
                                 Enums::FT_Switch, Enums::FT_Object});
}

QList<omField *> macroEditorRules::FieldsByName(const omObject *object,
                                                const QList<Enums::FieldType> &types,
                                                const QList<Enums::FieldType> &later)
{
    // QMap orders QString keys by code unit, so "B" comes before "a".
    QMap<QString, omField *> byName;
    for (omField *field : omObject::FindFieldsByTypes(object, types))
        byName.insert(field->PrefixedName(), field);
    if (!later.isEmpty())
        for (omField *field : omObject::FindFieldsByTypes(object, later))
            byName.insert(field->PrefixedName(), field);
    return byName.values();
}

QList<QPair<QString, int>> macroEditorRules::RunnableMacros(const QList<omOperation *> &macros)
{
    QList<QPair<QString, int>> runnable;
    for (const omOperation *macro : macros)
        if (macro->type != Enums::MacroT_RunMacro && macro->type != Enums::MacroT_Document)
            runnable.append({macro->PrefixedName(), macro->id});
    std::stable_sort(runnable.begin(), runnable.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
                     });
    return runnable;
}

QStringList macroEditorRules::EncodingNames(const QString &languageCode,
                                            const QList<QByteArray> &available)
{
    QStringList names;
    if (languageCode == QLatin1String("ru")) {
        for (const char *name : {"windows-1251", "KOI8-R", "IBM866", "ISO-8859-5", "UTF-8"})
            if (available.contains(QByteArray(name)))
                names << QString::fromLatin1(name);
        return names;
    }
    // The fixed names stay in: UTF-8 among them is what most services expect.
    for (const QByteArray &name : available)
        if (!names.contains(QString::fromUtf8(name)))
            names << QString::fromUtf8(name);
    return names;
}

QString macroEditorRules::TabsText(const QList<int> &tabs, const QStringList &detailTabs)
{
    QStringList shown;
    for (const int tab : tabs)
        shown << (tab >= 1 && tab <= detailTabs.size() ? detailTabs.at(tab - 1)
                                                       : QString::number(tab));
    return shown.join(QStringLiteral(", "));
}
