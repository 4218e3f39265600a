#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of a String field.
class omFormLinkStringField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkStringField(int id);
    omFormLinkStringField(const omFormLinkStringField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString initialValue; // "ini": value of a record created from the form
};
