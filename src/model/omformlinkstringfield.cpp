#include "model/omformlinkstringfield.h"

#include <QDomElement>

omFormLinkStringField::omFormLinkStringField(int id) : omFormLinkField(Enums::FT_String)
{
    this->id = id;
}

omFormLinkStringField::omFormLinkStringField(const omFormLinkStringField &other)
    : omFormLinkField(other), initialValue(other.initialValue)
{}

void omFormLinkStringField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
}

QJsonObject omFormLinkStringField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    return json;
}

void omFormLinkStringField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (e.hasAttribute(QStringLiteral("ini")))
        initialValue = e.attribute(QStringLiteral("ini"));
}
