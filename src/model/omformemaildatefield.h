#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for a Date field of the form's object.
class omFormEmailDateField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailDateField(int id);
    omFormEmailDateField(const omFormEmailDateField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
};
