#include "model/omformbalcompositefield.h"

omFormBalCompositeField::omFormBalCompositeField(int id) : omFormBalField(Enums::FT_Composite)
{
    this->id = id;
    init();
}

void omFormBalCompositeField::init()
{
    initialFilter.clear();
}

void omFormBalCompositeField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json);
}

QJsonObject omFormBalCompositeField::ToJsonObject()
{
    return commonJson();
}

void omFormBalCompositeField::Load(QDomNode *node)
{
    loadCommonXml(node);
}
