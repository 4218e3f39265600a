#include "model/omformlinkradiofield.h"

#include <QDomElement>

omFormLinkRadioField::omFormLinkRadioField(int id) : omFormLinkField(Enums::FT_Switch)
{
    this->id = id;
}

omFormLinkRadioField::omFormLinkRadioField(const omFormLinkRadioField &other)
    : omFormLinkField(other), filterInitialValue(other.filterInitialValue)
{}

void omFormLinkRadioField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    readFilterValue(json, filterInitialValue);
}

QJsonObject omFormLinkRadioField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    writeFilterValue(json, filterInitialValue);
    return json;
}

void omFormLinkRadioField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    readFilterValue(e, filterInitialValue);
}
