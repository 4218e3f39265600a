#pragma once

#include "core/enums2.h"
#include "model/omfield.h"

// Executable field (type 28): a command text that the user can start from the record.
class omExecField : public omField
{
public:
    omExecField(int id, const QString &name);
    omExecField(const omExecField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    bool console = true;       // "cons": console shown while the command runs
    int lineCount = 0;         // "lc": 0 shows the field as a text box
    int mode = Enums2::EM_All; // "mode", an Enums2::ExecMode
};
