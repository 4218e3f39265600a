#pragma once

#include "core/enums2.h"
#include "model/omfield.h"

// Date field (type 3).
class omDateField : public omField
{
public:
    omDateField(int id, const QString &name);
    omDateField(const omDateField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int view = Enums2::DV_Calendar; // "v", an Enums2::DateView
    QString copyFrom;               // "copy"
};
