#include "model/omformemailnumberfield.h"

#include <QDomElement>

omFormEmailNumberField::omFormEmailNumberField(int id) : omFormEmailField(Enums::FT_Number)
{
    init();
    this->id = id;
}

omFormEmailNumberField::omFormEmailNumberField(const omFormEmailNumberField &other)
    : omFormEmailField(other)
{}

void omFormEmailNumberField::init() {}

// No filter is stored for this kind: a filter value it holds is neither written nor read.
void omFormEmailNumberField::LoadJson(const QJsonObject &json)
{
    inList = json.contains(QLatin1String("l"));
}

QJsonObject omFormEmailNumberField::ToJsonObject()
{
    return commonJson(false);
}

void omFormEmailNumberField::Load(QDomNode *node)
{
    if (!node)
        return;
    inList = node->toElement().hasAttribute(QStringLiteral("l"));
}
