#pragma once

#include "core/enums.h"
#include "engine/linkwalk.h"

#include <QList>
#include <QString>

// How a Period field or a formula names the day of the recalculation.
inline const QString RecalcToday = QStringLiteral("~today");

// What one recalculation of an object needs, copied out of the project model on the GUI
// thread, so that the worker never reads the model while the user works on.

// One bracketed name of a formula and where its value lies: the first step reads a column of
// the recalculated table, each further step the linked record's column.
struct recalcArgument
{
    QString name;
    Enums::FieldType type = Enums::FT_String;
    QList<linkWalk::step> steps;
};

// One Calculation or Period field to recompute.
struct recalcField
{
    int id = -1;
    QString name; // prefixed
    bool period = false;
    QString formula;
    int decimals = 0;
    Enums::PeriodDisplay display = Enums::PD_YMD;
    QString negative;
    QList<recalcArgument> arguments;
    // Set when the field cannot be recomputed; its values are then kept and this is reported.
    QString problem;
};

struct recalcPlan
{
    int objectId = -1;
    QString objectName; // prefixed
    QString table;
    // The column that names a record in messages; -1 names it by its id.
    int keyFieldId = -1;
    // Calculation fields in evaluation order, then the Period fields that use "~today".
    QList<recalcField> fields;
    // A planning failure (unknown argument, circular reference): nothing may run.
    QString error;
};
