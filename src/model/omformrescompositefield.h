#pragma once

#include "model/omformresfield.h"

// Result-form field of a Composite field: a list column and a text filter.
class omFormResCompositeField : public omFormResField
{
    Q_OBJECT
public:
    explicit omFormResCompositeField(int id);
    omFormResCompositeField(const omFormResCompositeField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
