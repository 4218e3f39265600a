#include "model/omformlinkdatefield.h"

#include <QDomElement>

omFormLinkDateField::omFormLinkDateField(int id) : omFormLinkField(Enums::FT_Date)
{
    this->id = id;
}

omFormLinkDateField::omFormLinkDateField(const omFormLinkDateField &other)
    : omFormLinkField(other), lowerBound(other.lowerBound), upperBound(other.upperBound)
{}

void omFormLinkDateField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (filter == Enums::Filter_No)
        return;
    if (json.contains(QLatin1String("f_l")))
        lowerBound = json.value(QLatin1String("f_l")).toString();
    if (json.contains(QLatin1String("f_u")))
        upperBound = json.value(QLatin1String("f_u")).toString();
}

QJsonObject omFormLinkDateField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (filter == Enums::Filter_No)
        return json;
    if (!lowerBound.isEmpty())
        json.insert(QLatin1String("f_l"), lowerBound);
    if (!upperBound.isEmpty())
        json.insert(QLatin1String("f_u"), upperBound);
    return json;
}

void omFormLinkDateField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (filter == Enums::Filter_No)
        return;
    if (e.hasAttribute(QStringLiteral("f_l")))
        lowerBound = e.attribute(QStringLiteral("f_l"));
    if (e.hasAttribute(QStringLiteral("f_u")))
        upperBound = e.attribute(QStringLiteral("f_u"));
}
