#include "model/omformlinkcalcfield.h"

omFormLinkCalcField::omFormLinkCalcField(int id) : omFormLinkTotalField(Enums::FT_Calculation, id)
{}

omFormLinkCalcField::omFormLinkCalcField(const omFormLinkCalcField &other)
    : omFormLinkTotalField(other)
{}
