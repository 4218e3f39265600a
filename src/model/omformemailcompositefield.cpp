#include "model/omformemailcompositefield.h"

#include <QDomElement>

omFormEmailCompositeField::omFormEmailCompositeField(int id) : omFormEmailField(Enums::FT_Composite)
{
    init();
    this->id = id;
}

omFormEmailCompositeField::omFormEmailCompositeField(const omFormEmailCompositeField &other)
    : omFormEmailField(other)
{}

void omFormEmailCompositeField::init() {}

void omFormEmailCompositeField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
}

QJsonObject omFormEmailCompositeField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    return json;
}

void omFormEmailCompositeField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
}
