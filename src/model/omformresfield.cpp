#include "model/omformresfield.h"

#include "model/omformrescalcfield.h"
#include "model/omformrescombifield.h"
#include "model/omformrescompositefield.h"
#include "model/omformresdatefield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumberfield.h"
#include "model/omformresobjfield.h"
#include "model/omformresradiofield.h"
#include "model/omformresstringfield.h"

omFormResField::omFormResField() = default;

omFormResField::omFormResField(Enums::FormFieldType type) : omFormField(type) {}

omFormResField::omFormResField(const omFormResField &other) : omFormField(other) {}

omFormResField::~omFormResField() = default;

omFormResField *omFormResField::createField(Enums::FormFieldType type, int id)
{
    switch (type) {
    case Enums::FT_String:
        return new omFormResStringField(id);
    case Enums::FT_Number:
        return new omFormResNumberField(id);
    case Enums::FT_Date:
        return new omFormResDateField(id);
    case Enums::FT_Switch:
        return new omFormResRadioField(id);
    case Enums::FT_Composite:
        return new omFormResCompositeField(id);
    case Enums::FT_Object:
        return new omFormResObjField(id);
    case Enums::FT_Combination:
        return new omFormResCombiField(id);
    case Enums::FT_Calculation:
        return new omFormResCalcField(id);
    case Enums::FT_FieldLink:
        return new omFormResFLinkField(id);
    default:
        return nullptr;
    }
}

omFormResField *omFormResField::Copy(const omFormResField *field)
{
    if (!field)
        return nullptr;
    switch (field->type) {
    case Enums::FT_String:
        return copyAs<omFormResStringField>(field);
    case Enums::FT_Number:
        return copyAs<omFormResNumberField>(field);
    case Enums::FT_Date:
        return copyAs<omFormResDateField>(field);
    case Enums::FT_Switch:
        return copyAs<omFormResRadioField>(field);
    case Enums::FT_Composite:
        return copyAs<omFormResCompositeField>(field);
    case Enums::FT_Object:
        return copyAs<omFormResObjField>(field);
    case Enums::FT_Combination:
        return copyAs<omFormResCombiField>(field);
    case Enums::FT_Calculation:
        return copyAs<omFormResCalcField>(field);
    case Enums::FT_FieldLink:
        return copyAs<omFormResFLinkField>(field);
    default:
        return nullptr;
    }
}
