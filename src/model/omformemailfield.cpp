#include "model/omformemailfield.h"

#include "model/omformemailcompositefield.h"
#include "model/omformemailnumberfield.h"
#include "model/omformemailtimefield.h"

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
    case Enums::FT_Number:
        return new omFormEmailNumberField(id);
    case Enums::FT_Time:
        return new omFormEmailTimeField(id);
    case Enums::FT_Composite:
        return new omFormEmailCompositeField(id);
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
