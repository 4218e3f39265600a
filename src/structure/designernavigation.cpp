#include "structure/designernavigation.h"
#include "structure/recalcplanner.h"

#include "core/enums.h"
#include "model/omform.h"
#include "model/omobject.h"

#include <QMap>

namespace {

bool containsFilter(const QString &text, const QString &filter)
{
    return filter.isEmpty() || text.contains(filter, Qt::CaseInsensitive);
}
} // namespace

bool designerNavigation::Passes(const QString &prefix, const QString &name,
                                const QString &prefixFilter, const QString &nameFilter)
{
    return containsFilter(prefix, prefixFilter.trimmed()) &&
           containsFilter(name, nameFilter.trimmed());
}

int designerNavigation::DropTarget(int row, int top, int bottom, int dropY, int selectedRow)
{
    if (row < 0 || selectedRow < 0 || row == selectedRow)
        return -1;
    const int middle = top + (bottom - top + 1) / 2;
    return middle < dropY ? row + 1 : row;
}

QList<omForm *> designerNavigation::MenuForms(const QList<omForm *> &forms)
{
    // QString's operator< compares UTF-16 code units; a later form replaces an equal name.
    QMap<QString, omForm *> byName;
    for (omForm *form : forms) {
        if (form)
            byName.insert(form->PrefixedName(), form);
    }
    return byName.values();
}

bool designerNavigation::ContainsTildaToday(const omObject *object)
{
    return recalcPlanner::ContainsTildaToday(object);
}
