#pragma once

#include "model/omformlinkcondition.h"
#include "model/omformlinkfield.h"

// List-form column of a Number field: an optional sum over child records, a total under the
// list and two initial filter conditions.
class omFormLinkNumberField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkNumberField(int id);
    omFormLinkNumberField(const omFormLinkNumberField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int sumObjectId = -1;           // "c_oid": child object summed over, -1 none
    int sumFid = -1;                // "c_fid": its number or calculation field
    bool total = false;             // "tot": a total under the list
    omFormLinkCondition condition1; // "fini1_t", "fini1_v"; only with a filter
    omFormLinkCondition condition2; // "fini2_t", "fini2_v"; only with a filter
};
