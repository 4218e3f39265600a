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
    inList = json.contains(QLatin1String("l"));
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
}

QJsonObject omFormEmailCompositeField::ToJsonObject()
{
    QJsonObject json = commonJson();
    if (filter != Enums::Filter_No)
        json.insert(QLatin1String("f"), filter);
    return json;
}

void omFormEmailCompositeField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    inList = e.hasAttribute(QStringLiteral("l"));
    if (e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
}
