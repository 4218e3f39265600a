#pragma once

#include "model/omformlinkfield.h"

// List-form column of a File field.
class omFormLinkFileField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkFileField(int id);
    omFormLinkFileField(const omFormLinkFileField &other) = default;

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
