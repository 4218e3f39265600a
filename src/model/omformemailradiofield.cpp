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
    inList = json.contains(QLatin1String("l"));
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
    if (filter != Enums::Filter_No && json.contains(QLatin1String("fini")))
        initialFilter = json.value(QLatin1String("fini")).toString();
}

QJsonObject omFormEmailRadioField::ToJsonObject()
{
    QJsonObject json = commonJson();
    if (filter != Enums::Filter_No) {
        json.insert(QLatin1String("f"), filter);
        if (!initialFilter.isEmpty())
            json.insert(QLatin1String("fini"), initialFilter);
    }
    return json;
}
