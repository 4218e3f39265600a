#include "structure/balanceformrules.h"

#include "engine/fielddisplay.h"
#include "engine/projectstructure.h"
#include "model/omfield.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omobject.h"

#include <algorithm>

QList<QPair<QString, int>> balanceFormRules::MainObjects(const projectStructure &structure)
{
    QList<QPair<QString, int>> offered;
    const QList<omObject *> objects = structure.Objects();
    for (const omObject *object : objects) {
        if (object->id != 0 && object->type != Enums::OT_Link)
            offered.append({object->PrefixedName(), object->id});
    }
    std::stable_sort(offered.begin(), offered.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
                     });
    return offered;
}

QList<const omObject *> balanceFormRules::SourceObjects(const projectStructure &structure,
                                                        int mainId)
{
    QList<const omObject *> sources;
    const QList<omObject *> objects = structure.Objects();
    for (const omObject *object : objects) {
        if (!object->FindLinksToObject(mainId).isEmpty())
            sources.append(object);
    }
    return sources;
}

QList<const omField *> balanceFormRules::SlotFields(const projectStructure &structure,
                                                    const omObject *source, Enums::FieldType type)
{
    QList<const omField *> offered;
    if (!source)
        return offered;
    for (const omField *field : source->fields) {
        const bool own = field->type == type ||
                         (type == Enums::FT_String && field->type == Enums::FT_Composite) ||
                         (type == Enums::FT_Number && field->type == Enums::FT_Calculation);
        if (own) {
            offered.append(field);
            continue;
        }
        if (field->type != Enums::FT_FieldLink)
            continue;
        const omField *inner = fieldDisplay::InnerField(&structure, source, field);
        if (inner && inner->type == type)
            offered.append(field);
    }
    return offered;
}

bool balanceFormRules::CanFilter(Enums::FieldType type)
{
    return type == Enums::FT_String || type == Enums::FT_Switch || type == Enums::FT_Composite ||
           type == Enums::FT_Object;
}

omFormBal balanceFormRules::WorkingCopy(const omFormBal &stored)
{
    omFormBal copy(stored);
    copy.extraFields.clear();
    for (const auto &extra : stored.extraFields) {
        copy.extraFields.append(
            QSharedPointer<omFormBalExtraField>::create(extra->type, extra->id, extra->header));
    }
    copy.filterFields.clear();
    for (const auto &filter : stored.filterFields) {
        QSharedPointer<omFormBalField> own(omFormBalField::createField(filter->type, filter->id));
        // A kind this program does not know stays shared: it is never edited here.
        if (!own) {
            copy.filterFields.append(filter);
            continue;
        }
        own->filter = filter->filter;
        own->initialFilter = filter->initialFilter;
        copy.filterFields.append(own);
    }
    return copy;
}
