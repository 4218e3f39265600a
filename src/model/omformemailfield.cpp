#include "model/omformemailfield.h"

#include "model/omformemailcompositefield.h"
#include "model/omformemaildatefield.h"
#include "model/omformemailnumberfield.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"
#include "model/omformemailtimefield.h"

omFormEmailField::omFormEmailField(Enums::FormFieldType type) : omFormField(type) {}

omFormEmailField::omFormEmailField(const omFormEmailField &other) : omFormField(other) {}

omFormEmailField::~omFormEmailField() = default;

omFormEmailField *omFormEmailField::createField(Enums::FormFieldType type, int id)
{
    switch (type) {
    case Enums::FT_String:
        return new omFormEmailStringField(id);
    case Enums::FT_Number:
        return new omFormEmailNumberField(id);
    case Enums::FT_Date:
        return new omFormEmailDateField(id);
    case Enums::FT_Time:
        return new omFormEmailTimeField(id);
    case Enums::FT_Switch:
        return new omFormEmailRadioField(id);
    case Enums::FT_Composite:
        return new omFormEmailCompositeField(id);
    case Enums::FT_Object:
        return new omFormEmailObjField(id);
    default:
        return nullptr;
    }
}

omFormEmailField *omFormEmailField::createFieldCopy(const omFormEmailField *field)
{
    if (!field)
        return nullptr;
    switch (field->type) {
    case Enums::FT_String:
        return copyAs<omFormEmailStringField>(field);
    case Enums::FT_Number:
        return copyAs<omFormEmailNumberField>(field);
    case Enums::FT_Date:
        return copyAs<omFormEmailDateField>(field);
    case Enums::FT_Time:
        return copyAs<omFormEmailTimeField>(field);
    case Enums::FT_Switch:
        return copyAs<omFormEmailRadioField>(field);
    case Enums::FT_Composite:
        return copyAs<omFormEmailCompositeField>(field);
    case Enums::FT_Object:
        return copyAs<omFormEmailObjField>(field);
    default:
        return nullptr;
    }
}
