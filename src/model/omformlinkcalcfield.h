#pragma once

#include "model/omformlinktotalfield.h"

// List-form column of a Calculation field: a total under the list and two initial filter
// conditions.
class omFormLinkCalcField : public omFormLinkTotalField
{
    Q_OBJECT
public:
    explicit omFormLinkCalcField(int id);
    omFormLinkCalcField(const omFormLinkCalcField &other);
};
