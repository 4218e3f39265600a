#include "model/omformlinkflinkfield.h"

omFormLinkFLinkField::omFormLinkFLinkField(int id) : omFormFLinkField(id) {}

omFormLinkFLinkField::omFormLinkFLinkField(const omFormLinkFLinkField &other)
    : omFormFLinkField(other)
{}

omFormLinkFLinkField::~omFormLinkFLinkField() = default;
