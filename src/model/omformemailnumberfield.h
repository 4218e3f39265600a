#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for a Number field of the form's object.
class omFormEmailNumberField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailNumberField(int id);
    omFormEmailNumberField(const omFormEmailNumberField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
