#include "model/omformlinkfield.h"

#include "model/omformlinkcalcfield.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkfilefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkhintfield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkperiodfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omformlinktextfield.h"
#include "model/omformlinktimefield.h"

omFormLinkField::omFormLinkField(Enums::FormFieldType type) : omFormField(type) {}

omFormLinkField::omFormLinkField(const omFormLinkField &other) : omFormField(other) {}

omFormLinkField::~omFormLinkField() = default;

omFormLinkField *omFormLinkField::createField(Enums::FormFieldType type, int id)
{
    switch (type) {
    case Enums::FT_String:
        return new omFormLinkStringField(id);
    case Enums::FT_Number:
        return new omFormLinkNumberField(id);
    case Enums::FT_Date:
        return new omFormLinkDateField(id);
    case Enums::FT_Text:
        return new omFormLinkTextField(id);
    case Enums::FT_Time:
        return new omFormLinkTimeField(id);
    case Enums::FT_Switch:
        return new omFormLinkRadioField(id);
    case Enums::FT_Composite:
        return new omFormLinkCompositeField(id);
    case Enums::FT_Object:
        return new omFormLinkObjField(id);
    case Enums::FT_Combination:
        return new omFormLinkCombiField(id);
    case Enums::FT_File:
        return new omFormLinkFileField(id);
    case Enums::FT_Calculation:
        return new omFormLinkCalcField(id);
    case Enums::FT_Period:
        return new omFormLinkPeriodField(id);
    case Enums::FT_FieldLink:
        return new omFormLinkFLinkField(id);
    case Enums::FT_Hint:
        return new omFormLinkHintField(id);
    default:
        return nullptr;
    }
}

omFormLinkField *omFormLinkField::Copy(const omFormLinkField *column)
{
    if (!column)
        return nullptr;
    switch (column->type) {
    case Enums::FT_String:
        return copyAs<omFormLinkStringField>(column);
    case Enums::FT_Number:
        return copyAs<omFormLinkNumberField>(column);
    case Enums::FT_Date:
        return copyAs<omFormLinkDateField>(column);
    case Enums::FT_Text:
        return copyAs<omFormLinkTextField>(column);
    case Enums::FT_Time:
        return copyAs<omFormLinkTimeField>(column);
    case Enums::FT_Switch:
        return copyAs<omFormLinkRadioField>(column);
    case Enums::FT_Composite:
        return copyAs<omFormLinkCompositeField>(column);
    case Enums::FT_Object:
        return copyAs<omFormLinkObjField>(column);
    case Enums::FT_Combination:
        return copyAs<omFormLinkCombiField>(column);
    case Enums::FT_File:
        return copyAs<omFormLinkFileField>(column);
    case Enums::FT_Calculation:
        return copyAs<omFormLinkCalcField>(column);
    case Enums::FT_Period:
        return copyAs<omFormLinkPeriodField>(column);
    case Enums::FT_FieldLink:
        return copyAs<omFormLinkFLinkField>(column);
    case Enums::FT_Hint:
        return copyAs<omFormLinkHintField>(column);
    default:
        return nullptr;
    }
}
