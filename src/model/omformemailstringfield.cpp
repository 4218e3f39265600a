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
    inList = json.contains(QLatin1String("l"));
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
}

QJsonObject omFormEmailStringField::ToJsonObject()
{
    QJsonObject json = commonJson();
    if (filter != Enums::Filter_No)
        json.insert(QLatin1String("f"), filter);
    return json;
}
