#pragma once

#include "model/omformlinkfield.h"

// List-form column of a Period field: only whether the list shows it.
class omFormLinkPeriodField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkPeriodField(int id);
    omFormLinkPeriodField(const omFormLinkPeriodField &other) = default;

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
