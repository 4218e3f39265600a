#pragma once

#include <QList>
#include <QString>

class omForm;
class omObject;

// The rules of the designer's navigation list that need no widget: the prefix and name
// filters, where a dragged element lands, and which forms an object's context menu lists.
class designerNavigation
{
public:
    // Both filters are trimmed and compared without case; an empty filter passes everything.
    // The prefix filter looks only at the prefix, the name filter only at the name.
    static bool Passes(const QString &prefix, const QString &name, const QString &prefixFilter,
                       const QString &nameFilter);

    // The row a dragged element moves to when it is dropped at dropY on the item of `row`,
    // whose first and last pixel rows are top and bottom; selectedRow is the dragged element's
    // row. The middle pixel row counts as the upper half. -1: nothing moves.
    static int DropTarget(int row, int top, int bottom, int dropY, int selectedRow);

    // The forms ordered by prefixed name in code-unit order (upper case first); of equal
    // prefixed names only the one listed last stays.
    static QList<omForm *> MenuForms(const QList<omForm *> &forms);

    // Whether the object uses "~today": as a date of a Period field or inside a Calculation
    // formula.
    static bool ContainsTildaToday(const omObject *object);
};
