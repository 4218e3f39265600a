#include "structure/recalcplanner.h"

#include "core/str.h"
#include "core/translator.h"
#include "formulas/exporthelper.h"
#include "model/omcalcfield.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omperiodfield.h"
#include "model/omstringfield.h"

#include <QSet>

namespace {

// Types that a formula of a Calculation field cannot name.
const QList<Enums::FieldType> &excludedTypes()
{
    static const QList<Enums::FieldType> types{
        Enums::FT_String,      Enums::FT_Text, Enums::FT_Switch,
        Enums::FT_Combination, Enums::FT_File, Enums::FT_Period,
        Enums::FT_FieldLink,   Enums::FT_SMS,  Enums::FT_Executable};
    return types;
}

// The objects on a path, the recalculated one included.
constexpr unsigned char DepthLimit = 4;

QString unknownArgument(const QString &object, const QString &field, const QString &name)
{
    return Translator::Tr(QStringLiteral("Object <b>%1</b> recalculation failed: formula in field "
                                         "%2 contains unknown argument %3"))
        .arg(object, field, name);
}
} // namespace

recalcPlanner::recalcPlanner(ObjectFinder findObject) : m_findObject(std::move(findObject)) {}

bool recalcPlanner::ContainsTildaToday(const omObject *object)
{
    if (!object)
        return false;
    for (const omField *field : object->fields) {
        if (field->type != Enums::FT_Period)
            continue;
        const auto *period = dynamic_cast<const omPeriodField *>(field);
        if (period && (period->firstDate == RecalcToday || period->secondDate == RecalcToday))
            return true;
    }
    for (const omField *field : object->fields) {
        const auto *calc = dynamic_cast<const omCalcField *>(field);
        if (field->type == Enums::FT_Calculation && calc && calc->formula.contains(RecalcToday))
            return true;
    }
    return false;
}

bool recalcPlanner::HasRecalcFields(const omObject *object)
{
    return object && (omObject::ContainsFieldType(object, Enums::FT_Calculation) ||
                      omObject::ContainsFieldType(object, Enums::FT_Period));
}

bool recalcPlanner::Order(const QList<int> &fields, const QHash<int, QList<int>> &needs,
                          QList<int> *order)
{
    // Kahn's algorithm, taking the earliest ready field each time: stable, and a field that is
    // never ready lies on a cycle or depends on one.
    QHash<int, int> waitingFor;
    QHash<int, QList<int>> neededBy;
    const QSet<int> known(fields.cbegin(), fields.cend());
    for (const int field : fields) {
        const QList<int> list = needs.value(field);
        const QSet<int> distinct(list.cbegin(), list.cend());
        int count = 0;
        for (const int other : distinct) {
            if (!known.contains(other))
                continue;
            ++count;
            neededBy[other] << field;
        }
        waitingFor.insert(field, count);
    }
    QList<int> pending = fields;
    order->clear();
    while (!pending.isEmpty()) {
        int ready = -1;
        for (int i = 0; i < pending.size(); ++i) {
            if (waitingFor.value(pending.at(i)) == 0) {
                ready = i;
                break;
            }
        }
        if (ready < 0)
            return false;
        const int field = pending.takeAt(ready);
        order->append(field);
        for (const int dependent : neededBy.value(field))
            --waitingFor[dependent];
    }
    return true;
}

recalcPlan recalcPlanner::Plan(const omObject *object) const
{
    recalcPlan plan;
    if (!object)
        return plan;
    plan.objectId = object->id;
    plan.objectName = object->PrefixedName();
    plan.table = omObject::TableName(object);
    const omField *first = omObject::GetFirstField(object);
    // A password never names a record in a message; its id does.
    if (first && !omStringField::IsPassword(first))
        plan.keyFieldId = first->id;

    ExportHelper catalogue(m_findObject, nullptr);
    for (omField *field : object->fields)
        catalogue.processField4Export(object->id, field, QString(), QString(), -1, false,
                                      DepthLimit, excludedTypes());

    const auto argumentOf = [&](int index) {
        recalcArgument argument;
        argument.name = catalogue.names.value(index);
        argument.type = catalogue.fields.value(index)->type;
        const QStringList steps =
            catalogue.paths.value(index).split(Str::Sep5(), Qt::SkipEmptyParts);
        for (const QString &step : steps) {
            const QStringList parts = step.split(Str::Sep6(), Qt::SkipEmptyParts);
            const int oid = parts.value(0).toInt();
            const omObject *owner = oid == object->id ? object : m_findObject(oid);
            argument.steps << linkWalk::step{omObject::TableName(owner), parts.value(1).toInt()};
        }
        return argument;
    };

    // Calculation fields: their arguments and the Calculation fields of this object they need.
    QList<int> calcIds;
    QHash<int, QList<int>> needs;
    QHash<int, recalcField> calcFields;
    for (const omField *field : object->fields) {
        if (field->type != Enums::FT_Calculation)
            continue;
        const auto *calc = static_cast<const omCalcField *>(field);
        recalcField entry;
        entry.id = calc->id;
        entry.name = calc->PrefixedName();
        entry.formula = calc->formula;
        entry.decimals = calc->decimals;
        const QStringList names = calc->GetFieldsList();
        for (const QString &name : names) {
            if (name == RecalcToday)
                continue;
            const int index = catalogue.IndexOf(name);
            if (index < 0) {
                plan.error = unknownArgument(plan.objectName, entry.name, name);
                return plan;
            }
            const QPair<int, int> ids = catalogue.ids.value(index);
            if (ids.first == object->id &&
                catalogue.fields.value(index)->type == Enums::FT_Calculation)
                needs[calc->id] << ids.second;
            entry.arguments << argumentOf(index);
        }
        calcIds << calc->id;
        calcFields.insert(calc->id, entry);
    }
    QList<int> order;
    if (!Order(calcIds, needs, &order)) {
        plan.error = Translator::Tr(QStringLiteral("Object <b>%1</b> recalculation failed: calc "
                                                   "field formula contains circular reference"))
                         .arg(plan.objectName);
        return plan;
    }
    for (const int id : qAsConst(order))
        plan.fields << calcFields.value(id);

    // Period fields with "~today" on one side; the other side is a Date field of this object.
    for (const omField *field : object->fields) {
        if (field->type != Enums::FT_Period)
            continue;
        const auto *period = static_cast<const omPeriodField *>(field);
        const bool firstToday = period->firstDate == RecalcToday;
        const bool secondToday = period->secondDate == RecalcToday;
        if (!firstToday && !secondToday)
            continue;
        recalcField entry;
        entry.id = period->id;
        entry.name = period->PrefixedName();
        entry.period = true;
        entry.display = Enums::PeriodDisplay(period->periodDisplay);
        entry.negative = period->negativeText;
        QString firstName = firstToday ? RecalcToday : QString();
        QString secondName = secondToday ? RecalcToday : QString();
        const QString &other = firstToday ? period->secondDate : period->firstDate;
        if (firstToday && secondToday) {
            entry.formula = QStringLiteral("[%1]-[%1]").arg(RecalcToday);
        } else {
            bool number = false;
            const int otherId = other.toInt(&number);
            const omField *date = number ? omObject::FindField(object, otherId) : nullptr;
            const int index = date ? catalogue.IndexOf(date->PrefixedName()) : -1;
            if (index >= 0 && catalogue.ids.value(index) == qMakePair(object->id, otherId)) {
                (firstToday ? secondName : firstName) = catalogue.names.value(index);
                entry.arguments << argumentOf(index);
            }
            if (entry.arguments.isEmpty())
                entry.problem = Translator::Tr(QStringLiteral("Object <b>%1</b>: period field %2 "
                                                              "has no date field; its values "
                                                              "were kept."))
                                    .arg(plan.objectName, entry.name);
            else
                entry.formula = QStringLiteral("[%1]-[%2]").arg(firstName, secondName);
        }
        plan.fields << entry;
    }
    return plan;
}
