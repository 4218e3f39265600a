#include "model/omformemailradiofield.h"

omFormEmailRadioField::omFormEmailRadioField(int id) : omFormEmailField(Enums::FT_Switch)
{
    init();
    this->id = id;
}

omFormEmailRadioField::omFormEmailRadioField(const omFormEmailRadioField &other)
    : omFormEmailField(other), initialFilter(other.initialFilter)
{}

void omFormEmailRadioField::init()
{
    initialFilter.clear();
}

void omFormEmailRadioField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    readFilterValue(json, initialFilter);
}

QJsonObject omFormEmailRadioField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    writeFilterValue(json, initialFilter);
    return json;
}
