#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for an Object field of the form's object.
class omFormEmailObjField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailObjField(int id);
    omFormEmailObjField(const omFormEmailObjField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;

    QString initialValue; // "ini": value of the field in a record created from the form
    // "fini": literal record id or "[~User.%1]", resolved for the logged-in user; kept only
    // while the field is in a filter.
    QString initialFilter;
    int gotoId = -1; // "goto": carried unchanged from reading to writing
};
