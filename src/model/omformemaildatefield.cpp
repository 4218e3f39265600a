#include "model/omformemaildatefield.h"

omFormEmailDateField::omFormEmailDateField(int id) : omFormEmailField(Enums::FT_Date)
{
    init();
    this->id = id;
}

omFormEmailDateField::omFormEmailDateField(const omFormEmailDateField &other)
    : omFormEmailField(other)
{}

void omFormEmailDateField::init() {}

// No filter is stored for this kind: a filter value it holds is neither written nor read.
void omFormEmailDateField::LoadJson(const QJsonObject &json)
{
    inList = json.contains(QLatin1String("l"));
}

QJsonObject omFormEmailDateField::ToJsonObject()
{
    return commonJson(false);
}
