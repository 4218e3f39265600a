#pragma once

#include "model/omformresnumericfield.h"

// Result-form field of a Calculation field.
class omFormResCalcField : public omFormResNumericField
{
    Q_OBJECT
public:
    explicit omFormResCalcField(int id);
    omFormResCalcField(const omFormResCalcField &other);
};
