#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class omField;
class omObject;
class projectStructure;

// What the editors of a result form's columns, calculations and final calculations decide
// without a widget: the name tests and the choices of a calculation's source object, link
// field and summed field.
class resultElementRules
{
public:
    resultElementRules() = delete;

    // The mark while typing: an empty prefixed name, or one of the taken names (the edited
    // element's own name among them), compared case-sensitively.
    static bool NameMarked(const QString &prefixedName, const QStringList &taken);
    // What Save refuses: an empty name, or a taken prefixed name other than own, the name
    // the edited element was loaded with (empty for a new one). Columns are found by name
    // when a form is computed, so two columns of one name would be mixed up.
    static bool NameRefused(const QString &name, const QString &prefixedName, const QString &own,
                            const QStringList &taken);

    // The objects a calculation may sum over: list objects other than the system object, as
    // prefixed name and id, ascending by character codes. Objects of one prefixed name are
    // each kept with their own id, in project order.
    static QList<QPair<QString, int>> SourceObjects(const projectStructure &structure);
    // The source's fields through which its records belong to a record of the form's object,
    // in field order: Object fields to that object and Link-to-field fields whose target,
    // reached through their Object field, is such an Object field.
    static QList<omField *> LinkFields(const projectStructure &structure, const omObject *source,
                                       int formObjectId);
    // The source's Number and Calculation fields, in field order.
    static QList<omField *> SummedFields(const omObject *source);
};
