#pragma once

#include <QHash>
#include <QStringList>

// Reads the values a record card hands back for an object's initial record.
class initialRecordAnswer
{
public:
    initialRecordAnswer() = delete;

    // Each item is "field id||,value"; an item that does not split into exactly a decimal id
    // and a value is skipped, and a later item for the same field wins.
    static QHash<int, QString> Values(const QStringList &items);
};
