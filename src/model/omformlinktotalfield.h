#pragma once

#include "model/omformlinkcondition.h"
#include "model/omformlinkfield.h"

// Base of the list-form columns of Number and Calculation fields: a total under the list and
// two initial filter conditions.
class omFormLinkTotalField : public omFormLinkField
{
    Q_OBJECT
public:
    omFormLinkTotalField(const omFormLinkTotalField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    bool total = false;             // "tot": a total under the list
    omFormLinkCondition condition1; // "fini1_t", "fini1_v"; only with a filter
    omFormLinkCondition condition2; // "fini2_t", "fini2_v"; only with a filter

protected:
    omFormLinkTotalField(Enums::FormFieldType type, int id);
};
