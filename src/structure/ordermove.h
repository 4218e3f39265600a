#pragma once

#include <QList>

// Moves an element within a navigation order by ids, so that a list showing only some of
// the elements moves the one the user dragged to where the user dropped it.
class orderMove
{
public:
    // Puts id just before targetId, or just after it with after set. False, order unchanged,
    // when an id is missing or they are the same.
    static bool Move(QList<int> &order, int id, int targetId, bool after);
};
