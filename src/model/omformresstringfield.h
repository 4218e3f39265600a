#pragma once

#include "model/omformresfield.h"

// Result-form field of a String field: a list column and a text filter.
class omFormResStringField : public omFormResField
{
    Q_OBJECT
public:
    explicit omFormResStringField(int id);
    omFormResStringField(const omFormResStringField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
