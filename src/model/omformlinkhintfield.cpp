#include "model/omformlinkhintfield.h"

#include <QDomElement>

omFormLinkHintField::omFormLinkHintField(int id) : omFormLinkField(Enums::FT_Hint)
{
    this->id = id;
}

void omFormLinkHintField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, false);
}

QJsonObject omFormLinkHintField::ToJsonObject()
{
    return commonJson(false);
}

void omFormLinkHintField::Load(QDomNode *node)
{
    if (node)
        loadCommonXml(node->toElement(), false);
}
