#include "model/omformrescalcfield.h"

omFormResCalcField::omFormResCalcField(int id) : omFormResNumericField(Enums::FT_Calculation, id) {}

omFormResCalcField::omFormResCalcField(const omFormResCalcField &other)
    : omFormResNumericField(other)
{}
