#pragma once

#include "structure/recalcplan.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class omObject;

// Plans the recalculation of an object's Calculation fields and of its Period fields that use
// "~today": which fields, in which order, with which arguments. Headless and side-effect free.
class recalcPlanner
{
public:
    // The project's object with that id, or null.
    using ObjectFinder = std::function<omObject *(int)>;

    explicit recalcPlanner(ObjectFinder findObject);

    // The plan of the object; plan.error says why it must not run.
    recalcPlan Plan(const omObject *object) const;

    // Whether a Period field has "~today" as a date or a Calculation formula names it.
    static bool ContainsTildaToday(const omObject *object);
    // Whether the object has anything to recompute at all.
    static bool HasRecalcFields(const omObject *object);

    // The evaluation order of fields given their dependencies (field id to the ids it needs),
    // keeping the given order where the dependencies allow. False on a cycle, a field that
    // needs itself included; *order then holds what could be placed.
    static bool Order(const QList<int> &fields, const QHash<int, QList<int>> &needs,
                      QList<int> *order);

private:
    ObjectFinder m_findObject;
};
