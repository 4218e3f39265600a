#include "model/omformrescombifield.h"

#include <QDomElement>

omFormResCombiField::omFormResCombiField(int id) : omFormResField(Enums::FT_Combination)
{
    this->id = id;
}

omFormResCombiField::omFormResCombiField(const omFormResCombiField &other)
    : omFormResField(other), filterInitialValue(other.filterInitialValue)
{}

void omFormResCombiField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    readFilterValue(json, filterInitialValue);
}

QJsonObject omFormResCombiField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    writeFilterValue(json, filterInitialValue);
    return json;
}

void omFormResCombiField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    readFilterValue(e, filterInitialValue);
}
