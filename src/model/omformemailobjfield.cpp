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
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
    if (json.contains(QLatin1String("goto")))
        gotoId = json.value(QLatin1String("goto")).toInt();
    readFilterValue(json, initialFilter);
}

QJsonObject omFormEmailObjField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    if (gotoId != -1)
        json.insert(QLatin1String("goto"), gotoId);
    writeFilterValue(json, initialFilter);
    return json;
}
