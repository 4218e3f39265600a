#pragma once

#include "model/omformresfield.h"

// Result-form field of a Date field: a list column only, never a filter.
class omFormResDateField : public omFormResField
{
    Q_OBJECT
public:
    explicit omFormResDateField(int id);
    omFormResDateField(const omFormResDateField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
