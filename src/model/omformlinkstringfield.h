#pragma once

#include "model/omformlinkinitialvaluefield.h"

// List-form column of a String field.
class omFormLinkStringField : public omFormLinkInitialValueField
{
    Q_OBJECT
public:
    explicit omFormLinkStringField(int id);
    omFormLinkStringField(const omFormLinkStringField &other);
};
