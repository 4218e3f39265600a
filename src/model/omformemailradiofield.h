#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for a Switch field of the form's object.
class omFormEmailRadioField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailRadioField(int id);
    omFormEmailRadioField(const omFormEmailRadioField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;

    QString initialFilter; // "fini": kept only while the field is in a filter
};
