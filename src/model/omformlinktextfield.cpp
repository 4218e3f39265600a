#include "model/omformlinktextfield.h"

omFormLinkTextField::omFormLinkTextField(int id) : omFormLinkInitialValueField(Enums::FT_Text, id)
{
    // Long texts would crowd the list.
    inList = false;
}

omFormLinkTextField::omFormLinkTextField(const omFormLinkTextField &other)
    : omFormLinkInitialValueField(other)
{}
