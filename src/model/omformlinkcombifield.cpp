#include "model/omformlinkcombifield.h"

#include <QDomElement>

omFormLinkCombiField::omFormLinkCombiField(int id) : omFormLinkField(Enums::FT_Combination)
{
    this->id = id;
}

omFormLinkCombiField::omFormLinkCombiField(const omFormLinkCombiField &other)
    : omFormLinkField(other), filterInitialValue(other.filterInitialValue), logic(other.logic)
{}

void omFormLinkCombiField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (filter == Enums::Filter_No)
        return;
    if (json.contains(QLatin1String("fini")))
        filterInitialValue = json.value(QLatin1String("fini")).toString();
    logic = json.value(QLatin1String("logic")).toBool(false);
}

QJsonObject omFormLinkCombiField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (filter == Enums::Filter_No)
        return json;
    if (!filterInitialValue.isEmpty())
        json.insert(QLatin1String("fini"), filterInitialValue);
    json.insert(QLatin1String("logic"), logic);
    return json;
}

void omFormLinkCombiField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    // The older structure has no "logic"; the column keeps its default.
    readFilterValue(e, filterInitialValue);
}
