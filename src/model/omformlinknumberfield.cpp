#include "model/omformlinknumberfield.h"

#include <QDomElement>

omFormLinkNumberField::omFormLinkNumberField(int id) : omFormLinkTotalField(Enums::FT_Number, id) {}

omFormLinkNumberField::omFormLinkNumberField(const omFormLinkNumberField &other)
    : omFormLinkTotalField(other), sumObjectId(other.sumObjectId), sumFid(other.sumFid)
{}

void omFormLinkNumberField::LoadJson(const QJsonObject &json)
{
    omFormLinkTotalField::LoadJson(json);
    sumObjectId =
        json.contains(QLatin1String("c_oid")) ? json.value(QLatin1String("c_oid")).toInt() : -1;
    sumFid =
        json.contains(QLatin1String("c_fid")) ? json.value(QLatin1String("c_fid")).toInt() : -1;
}

QJsonObject omFormLinkNumberField::ToJsonObject()
{
    QJsonObject json = omFormLinkTotalField::ToJsonObject();
    if (sumObjectId != -1) {
        json.insert(QLatin1String("c_oid"), sumObjectId);
        json.insert(QLatin1String("c_fid"), sumFid);
    }
    return json;
}

void omFormLinkNumberField::Load(QDomNode *node)
{
    omFormLinkTotalField::Load(node);
    if (!node)
        return;
    const QDomElement e = node->toElement();
    sumObjectId =
        e.hasAttribute(QStringLiteral("c_oid")) ? e.attribute(QStringLiteral("c_oid")).toInt() : -1;
    sumFid =
        e.hasAttribute(QStringLiteral("c_fid")) ? e.attribute(QStringLiteral("c_fid")).toInt() : -1;
}
