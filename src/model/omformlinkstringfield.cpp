#include "model/omformlinkstringfield.h"

omFormLinkStringField::omFormLinkStringField(int id)
    : omFormLinkInitialValueField(Enums::FT_String, id)
{}

omFormLinkStringField::omFormLinkStringField(const omFormLinkStringField &other)
    : omFormLinkInitialValueField(other)
{}
