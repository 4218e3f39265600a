#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class omObject;

// The hidden cards that give a newly added main record the initial records of its child
// objects: one card per initial record with values, objects and records in their order.
class cardBatch
{
public:
    struct card
    {
        int objectId;
        // Field id to the stored value.
        QHash<int, QString> values;
        // The object's last card: after it the asking view hears of the object, so that it
        // brings its sums up to date once per object.
        bool lastOfObject;
    };

    // Ids that name no object are passed over.
    static QList<card> Plan(const QList<int> &childObjIds,
                            const std::function<const omObject *(int)> &findObject);
};
