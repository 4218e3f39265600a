#pragma once

#include "model/omfield.h"

// Number field (type 2).
class omNumberField : public omField
{
public:
    omNumberField(int id, const QString &name);
    omNumberField(const omNumberField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int initialType = Enums::NI_Value; // "ni", an Enums::NumberInitialType
    double initialValue = 0;           // "niv", for initial type 0
    int maxDependency = -1;            // "max_dep": field whose value groups the numbering
    int decimals = 0;                  // "dec"
    QString suffix;                    // "suf"
    QString copyFrom;                  // "copy"
};
