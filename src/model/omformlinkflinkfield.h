#pragma once

#include "model/omformflinkfield.h"
#include "model/omformlinkfield.h"

// List-form column of a Link-to-field field: the inner column is the one of the field the
// link finally shows, with that field's type.
class omFormLinkFLinkField : public omFormFLinkField<omFormLinkField>
{
    Q_OBJECT
public:
    explicit omFormLinkFLinkField(int id);
    omFormLinkFLinkField(const omFormLinkFLinkField &other);
    ~omFormLinkFLinkField() override;
};
