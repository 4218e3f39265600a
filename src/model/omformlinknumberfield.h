#pragma once

#include "model/omformlinktotalfield.h"

// List-form column of a Number field: an optional sum over child records, a total under the
// list and two initial filter conditions.
class omFormLinkNumberField : public omFormLinkTotalField
{
    Q_OBJECT
public:
    explicit omFormLinkNumberField(int id);
    omFormLinkNumberField(const omFormLinkNumberField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int sumObjectId = -1; // "c_oid": child object summed over, -1 none
    int sumFid = -1;      // "c_fid": its number or calculation field
};
