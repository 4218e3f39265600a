#pragma once

#include "model/omformlinkfield.h"

// List-form column of a Time field: only whether the list shows it.
class omFormLinkTimeField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkTimeField(int id);
    omFormLinkTimeField(const omFormLinkTimeField &other) = default;

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
