#pragma once

#include "model/omformlinkfield.h"

// List-form column of a Hint field: only whether the list shows it.
class omFormLinkHintField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkHintField(int id);
    omFormLinkHintField(const omFormLinkHintField &other) = default;

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
