#include "model/omformlinkradiofield.h"

#include <QDomElement>

omFormLinkRadioField::omFormLinkRadioField(int id) : omFormLinkField(Enums::FT_Switch)
{
    this->id = id;
}

omFormLinkRadioField::omFormLinkRadioField(const omFormLinkRadioField &other)
    : omFormLinkField(other), filterInitialValue(other.filterInitialValue)
{}

void omFormLinkRadioField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (filter != Enums::Filter_No && json.contains(QLatin1String("fini")))
        filterInitialValue = json.value(QLatin1String("fini")).toString();
}

QJsonObject omFormLinkRadioField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (filter != Enums::Filter_No && !filterInitialValue.isEmpty())
        json.insert(QLatin1String("fini"), filterInitialValue);
    return json;
}

void omFormLinkRadioField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (filter != Enums::Filter_No && e.hasAttribute(QStringLiteral("fini")))
        filterInitialValue = e.attribute(QStringLiteral("fini"));
}
