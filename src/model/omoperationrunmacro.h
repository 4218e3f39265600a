#pragma once

#include "model/omoperation.h"

// Run-another-macro macro (kind 2): runs a macro of the project, for example whenever a
// watched field changes.
class omOperationRunMacro : public omOperation
{
public:
    omOperationRunMacro();
    omOperationRunMacro(const omOperationRunMacro &other);
    omOperationRunMacro &operator=(const omOperationRunMacro &other);
    static omOperationRunMacro Copy(const omOperationRunMacro &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int watchedFid = -1; // "sfid": with execution type 6, runs when this field changes
    int macroId = -1;    // "mid": the macro to run; -1 runs nothing
};
