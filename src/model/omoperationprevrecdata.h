#pragma once

#include "model/omoperation.h"

// Previous-record macro (kind 6): takes a field's value from the record stored before the
// current one, or for a new record from the last one with the same dependency value.
class omOperationPrevRecData : public omOperation
{
public:
    omOperationPrevRecData();
    omOperationPrevRecData(const omOperationPrevRecData &other);
    omOperationPrevRecData &operator=(const omOperationPrevRecData &other);
    static omOperationPrevRecData Copy(const omOperationPrevRecData &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int sourceFid = -1;     // "sfid": -1 makes the macro do nothing
    int resultFid = -1;     // "rfid"
    int dependencyFid = -1; // "dep": -1 for no dependency
};
