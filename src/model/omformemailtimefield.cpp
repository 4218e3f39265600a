#include "model/omformemailtimefield.h"

#include <QDomElement>

omFormEmailTimeField::omFormEmailTimeField(int id) : omFormEmailField(Enums::FT_Time)
{
    init();
    this->id = id;
}

omFormEmailTimeField::omFormEmailTimeField(const omFormEmailTimeField &other)
    : omFormEmailField(other)
{}

void omFormEmailTimeField::init() {}

// No filter is stored for this kind: a filter value it holds is neither written nor read.
void omFormEmailTimeField::LoadJson(const QJsonObject &json)
{
    inList = json.contains(QLatin1String("l"));
}

QJsonObject omFormEmailTimeField::ToJsonObject()
{
    return commonJson(false);
}

void omFormEmailTimeField::Load(QDomNode *node)
{
    if (!node)
        return;
    inList = node->toElement().hasAttribute(QStringLiteral("l"));
}
