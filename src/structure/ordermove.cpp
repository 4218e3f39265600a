#include "structure/ordermove.h"

bool orderMove::Move(QList<int> &order, int id, int targetId, bool after)
{
    if (id == targetId || !order.contains(id) || !order.contains(targetId))
        return false;
    order.removeOne(id);
    const int at = order.indexOf(targetId) + (after ? 1 : 0);
    order.insert(at, id);
    return true;
}
