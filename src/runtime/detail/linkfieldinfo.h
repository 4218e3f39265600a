#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The key of a raw value of a detail answer: the link field it was reached through (-1 for a
// field of the panel's own object), the object and the field.
struct linkFieldInfo
{
    int linkFieldId = -1;
    int objId = -1;
    int fieldId = -1;

    bool operator==(const linkFieldInfo &other) const
    {
        return linkFieldId == other.linkFieldId && objId == other.objId && fieldId == other.fieldId;
    }
};

inline uint qHash(const linkFieldInfo &key, uint seed = 0)
{
    return qHash((QString::number(key.linkFieldId) + QString::number(key.objId) +
                  QString::number(key.fieldId))
                     .toLatin1(),
                 seed);
}
