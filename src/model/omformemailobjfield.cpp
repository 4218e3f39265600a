#include "model/omformemailobjfield.h"

omFormEmailObjField::omFormEmailObjField(int id) : omFormEmailField(Enums::FT_Object)
{
    init();
    this->id = id;
}

omFormEmailObjField::omFormEmailObjField(const omFormEmailObjField &other)
    : omFormEmailField(other), initialValue(other.initialValue), initialFilter(other.initialFilter),
      gotoId(other.gotoId)
{}

void omFormEmailObjField::init()
{
    initialValue.clear();
    initialFilter.clear();
    gotoId = -1;
}

void omFormEmailObjField::LoadJson(const QJsonObject &json)
{
    inList = json.contains(QLatin1String("l"));
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
    if (json.contains(QLatin1String("goto")))
        gotoId = json.value(QLatin1String("goto")).toInt();
    if (filter != Enums::Filter_No && json.contains(QLatin1String("fini")))
        initialFilter = json.value(QLatin1String("fini")).toString();
}

QJsonObject omFormEmailObjField::ToJsonObject()
{
    QJsonObject json = commonJson();
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    if (gotoId != -1)
        json.insert(QLatin1String("goto"), gotoId);
    if (filter != Enums::Filter_No) {
        json.insert(QLatin1String("f"), filter);
        if (!initialFilter.isEmpty())
            json.insert(QLatin1String("fini"), initialFilter);
    }
    return json;
}
