#include "model/omformresradiofield.h"

#include <QDomElement>

omFormResRadioField::omFormResRadioField(int id) : omFormResField(Enums::FT_Switch)
{
    this->id = id;
}

omFormResRadioField::omFormResRadioField(const omFormResRadioField &other)
    : omFormResField(other), filterInitialValue(other.filterInitialValue)
{}

void omFormResRadioField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    readFilterValue(json, filterInitialValue);
}

QJsonObject omFormResRadioField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    writeFilterValue(json, filterInitialValue);
    return json;
}

void omFormResRadioField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    readFilterValue(e, filterInitialValue);
}
