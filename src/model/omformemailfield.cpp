#include "model/omformemailfield.h"

#include "model/omformemailcompositefield.h"
#include "model/omformemaildatefield.h"
#include "model/omformemailnumberfield.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailradiofield.h"
#include "model/omformemailstringfield.h"
#include "model/omformemailtimefield.h"

namespace {

template <class Kind> omFormEmailField *copyOf(const omFormEmailField *field)
{
    const auto *kind = qobject_cast<const Kind *>(field);
    return kind ? new Kind(*kind) : nullptr;
}

} // namespace

omFormEmailField::omFormEmailField(Enums::FormFieldType type) : type(type) {}

omFormEmailField::omFormEmailField(const omFormEmailField &other)
    : QObject(), id(other.id), type(other.type), inList(other.inList), filter(other.filter)
{}

omFormEmailField::~omFormEmailField() = default;

void omFormEmailField::LoadJson(const QJsonObject &) {}

QJsonObject omFormEmailField::ToJsonObject()
{
    return QJsonObject();
}

void omFormEmailField::Load(QDomNode *) {}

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
        return copyOf<omFormEmailStringField>(field);
    case Enums::FT_Number:
        return copyOf<omFormEmailNumberField>(field);
    case Enums::FT_Date:
        return copyOf<omFormEmailDateField>(field);
    case Enums::FT_Time:
        return copyOf<omFormEmailTimeField>(field);
    case Enums::FT_Switch:
        return copyOf<omFormEmailRadioField>(field);
    case Enums::FT_Composite:
        return copyOf<omFormEmailCompositeField>(field);
    case Enums::FT_Object:
        return copyOf<omFormEmailObjField>(field);
    default:
        return nullptr;
    }
}

QJsonObject omFormEmailField::commonJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), int(type));
    if (inList)
        json.insert(QLatin1String("l"), 1);
    return json;
}
