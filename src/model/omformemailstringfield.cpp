#include "model/omformemailstringfield.h"

omFormEmailStringField::omFormEmailStringField(int id) : omFormEmailField(Enums::FT_String)
{
    init();
    this->id = id;
}

omFormEmailStringField::omFormEmailStringField(const omFormEmailStringField &other)
    : omFormEmailField(other), initialFilter(other.initialFilter)
{}

void omFormEmailStringField::init()
{
    initialFilter.clear();
}

void omFormEmailStringField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
}

QJsonObject omFormEmailStringField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    return json;
}
