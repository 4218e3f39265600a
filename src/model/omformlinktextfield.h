#pragma once

#include "model/omformlinkinitialvaluefield.h"

// List-form column of a Text field; a new one is not shown in the list.
class omFormLinkTextField : public omFormLinkInitialValueField
{
    Q_OBJECT
public:
    explicit omFormLinkTextField(int id);
    omFormLinkTextField(const omFormLinkTextField &other);
};
