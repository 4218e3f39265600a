#pragma once

#include "model/omfield.h"

// Composite field (type 9): a stored text built from a formula over other fields.
class omCompositeField : public omField
{
public:
    omCompositeField(int id, const QString &name);
    omCompositeField(const omCompositeField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString formula; // "fla"
};
