#include "model/omformresstringfield.h"

#include <QDomElement>

omFormResStringField::omFormResStringField(int id) : omFormResField(Enums::FT_String)
{
    this->id = id;
}

omFormResStringField::omFormResStringField(const omFormResStringField &other)
    : omFormResField(other)
{}

void omFormResStringField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
}

QJsonObject omFormResStringField::ToJsonObject()
{
    return commonJson(true);
}

void omFormResStringField::Load(QDomNode *node)
{
    if (node)
        loadCommonXml(node->toElement(), true);
}
