#include "model/omformlinkinitialvaluefield.h"

#include <QDomElement>

omFormLinkInitialValueField::omFormLinkInitialValueField(Enums::FormFieldType type, int id)
    : omFormLinkField(type)
{
    this->id = id;
}

omFormLinkInitialValueField::omFormLinkInitialValueField(const omFormLinkInitialValueField &other)
    : omFormLinkField(other), initialValue(other.initialValue)
{}

void omFormLinkInitialValueField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
}

QJsonObject omFormLinkInitialValueField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    return json;
}

void omFormLinkInitialValueField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (e.hasAttribute(QStringLiteral("ini")))
        initialValue = e.attribute(QStringLiteral("ini"));
}
