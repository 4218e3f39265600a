#pragma once

#include "core/enums2.h"
#include "model/omfield.h"

// Condition field (type 30): an action of the record card bound to a condition list; no
// database column and no control.
class omConditionField : public omField
{
public:
    omConditionField(int id, const QString &name);
    // Carries what the structure file keeps of a condition field; tooltip, same line, filter
    // and group start from their defaults.
    omConditionField(const omConditionField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    bool active = true;                // "a", always written as a boolean
    QString condition;                 // "cond"
    int execution = Enums2::CE_Assign; // "et", an Enums2::CondExecutionType
    QString assignTo;                  // "ass_to", execution 1
    QString assignValue;               // "ass_val", execution 1; "[..." is a reference
    QString message;                   // "b_m", executions 2 and 3
};
