#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for a String field of the form's object.
class omFormEmailStringField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailStringField(int id);
    omFormEmailStringField(const omFormEmailStringField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;

    // Edited in the designer and copied with the form, but not kept in the structure file.
    QString initialFilter;
};
