#include "model/omformresflinkfield.h"

omFormResFLinkField::omFormResFLinkField(int id) : omFormFLinkField(id) {}

omFormResFLinkField::omFormResFLinkField(const omFormResFLinkField &other) : omFormFLinkField(other)
{}

omFormResFLinkField::~omFormResFLinkField() = default;
