#pragma once

#include "model/omoperation.h"

// Set-field-value macro (kind 1): puts a constant or a text built from other fields into a
// field of the record card, optionally only when a condition holds.
class omOperationSetValue : public omOperation
{
public:
    omOperationSetValue();
    omOperationSetValue(const omOperationSetValue &other);
    omOperationSetValue &operator=(const omOperationSetValue &other);
    static omOperationSetValue Copy(const omOperationSetValue &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int targetFid = -1;     // "sfid": -1 makes the macro do nothing
    QString value;          // "val": text with [field] references; [~today] for dates
    QString condition;      // "cond": empty sets the value always
    QString messageOk;      // "m_ok": shown when the condition held and the field changed
    QString messageRefused; // "m_fail": shown when the condition did not hold
};
