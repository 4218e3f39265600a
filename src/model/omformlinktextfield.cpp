#include "model/omformlinktextfield.h"

#include <QDomElement>

omFormLinkTextField::omFormLinkTextField(int id) : omFormLinkField(Enums::FT_Text)
{
    // Long texts would crowd the list.
    inList = false;
    this->id = id;
}

omFormLinkTextField::omFormLinkTextField(const omFormLinkTextField &other)
    : omFormLinkField(other), initialValue(other.initialValue)
{}

void omFormLinkTextField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
}

QJsonObject omFormLinkTextField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    return json;
}

void omFormLinkTextField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (e.hasAttribute(QStringLiteral("ini")))
        initialValue = e.attribute(QStringLiteral("ini"));
}
