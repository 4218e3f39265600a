#pragma once

#include "model/omformflinkfield.h"
#include "model/omformresfield.h"

// Result-form field of a Link-to-field field: the inner field is of the kind the link
// finally reaches.
class omFormResFLinkField : public omFormFLinkField<omFormResField>
{
    Q_OBJECT
public:
    explicit omFormResFLinkField(int id);
    omFormResFLinkField(const omFormResFLinkField &other);
    ~omFormResFLinkField() override;
};
