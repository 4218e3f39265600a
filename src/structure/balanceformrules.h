#pragma once

#include "core/enums.h"

#include <QList>
#include <QPair>
#include <QString>

class omField;
class omFormBal;
class omObject;
class projectStructure;

// The balance-form designer's rules that need no widget: which objects and fields its two
// dialogs offer, and how a working copy of a stored form is made.
class balanceFormRules
{
public:
    // Objects a balance form can be made over (neither the system object nor link objects),
    // as prefixed name and id, sorted ignoring letter case; names equal but for case are all
    // kept, in the structure's order.
    static QList<QPair<QString, int>> MainObjects(const projectStructure &structure);

    // Objects, in the structure's order, with an Object-link field to the main object: the
    // objects whose records can be a balance object's operations.
    static QList<const omObject *> SourceObjects(const projectStructure &structure, int mainId);

    // The source's fields, in field order, that can fill a slot of the type: that type,
    // Composite for String, Calculation for Number, and Link-to-field fields whose field
    // finally shown has exactly that type.
    static QList<const omField *> SlotFields(const projectStructure &structure,
                                             const omObject *source, Enums::FieldType type);

    // Whether fields of the type can be filter fields of a balance form.
    static bool CanFilter(Enums::FieldType type);

    // A working copy of the stored form with extra columns and filter fields of its own, so
    // that edits made before a Cancel never reach the stored form. Balance objects are
    // shared: the form designer does not change them.
    static omFormBal WorkingCopy(const omFormBal &stored);
};
