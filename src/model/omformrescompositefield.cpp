#include "model/omformrescompositefield.h"

#include <QDomElement>

omFormResCompositeField::omFormResCompositeField(int id) : omFormResField(Enums::FT_Composite)
{
    this->id = id;
}

omFormResCompositeField::omFormResCompositeField(const omFormResCompositeField &other)
    : omFormResField(other)
{}

void omFormResCompositeField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
}

QJsonObject omFormResCompositeField::ToJsonObject()
{
    return commonJson(true);
}

void omFormResCompositeField::Load(QDomNode *node)
{
    if (node)
        loadCommonXml(node->toElement(), true);
}
