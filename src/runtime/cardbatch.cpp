#include "runtime/cardbatch.h"

#include "model/omobject.h"

QList<cardBatch::card> cardBatch::Plan(const QList<int> &childObjIds,
                                       const std::function<const omObject *(int)> &findObject)
{
    QList<card> cards;
    for (int id : childObjIds) {
        const omObject *object = findObject ? findObject(id) : nullptr;
        if (!object)
            continue;
        const int first = cards.size();
        for (const QHash<int, QString> &values : object->initialRecords) {
            if (!values.isEmpty())
                cards.append({id, values, false});
        }
        if (cards.size() > first)
            cards.last().lastOfObject = true;
    }
    return cards;
}
