#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of a Text field; a new one is not shown in the list.
class omFormLinkTextField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkTextField(int id);
    omFormLinkTextField(const omFormLinkTextField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString initialValue; // "ini": value of a record created from the form
};
