#pragma once

#include "model/omformresnumericfield.h"

// Result-form field of a Number field.
class omFormResNumberField : public omFormResNumericField
{
    Q_OBJECT
public:
    explicit omFormResNumberField(int id);
    omFormResNumberField(const omFormResNumberField &other);

    // Out of the list, the field loses an extra totals row; a Calculation field keeps it.
    void LoadJson(const QJsonObject &json) override;
    void Load(QDomNode *node) override;

private:
    void dropHiddenRowTotal();
};
