#include "model/omformlinktimefield.h"

#include <QDomElement>

omFormLinkTimeField::omFormLinkTimeField(int id) : omFormLinkField(Enums::FT_Time)
{
    this->id = id;
}

void omFormLinkTimeField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, false);
}

QJsonObject omFormLinkTimeField::ToJsonObject()
{
    return commonJson(false);
}

void omFormLinkTimeField::Load(QDomNode *node)
{
    if (node)
        loadCommonXml(node->toElement(), false);
}
