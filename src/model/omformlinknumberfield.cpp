#include "model/omformlinknumberfield.h"

#include <QDomElement>

omFormLinkNumberField::omFormLinkNumberField(int id) : omFormLinkField(Enums::FT_Number)
{
    this->id = id;
}

omFormLinkNumberField::omFormLinkNumberField(const omFormLinkNumberField &other)
    : omFormLinkField(other), sumObjectId(other.sumObjectId), sumFid(other.sumFid),
      total(other.total), condition1(other.condition1), condition2(other.condition2)
{}

void omFormLinkNumberField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (filter != Enums::Filter_No) {
        condition1.Read(json, QStringLiteral("fini1_t"), QStringLiteral("fini1_v"));
        condition2.Read(json, QStringLiteral("fini2_t"), QStringLiteral("fini2_v"));
    }
    sumObjectId =
        json.contains(QLatin1String("c_oid")) ? json.value(QLatin1String("c_oid")).toInt() : -1;
    sumFid =
        json.contains(QLatin1String("c_fid")) ? json.value(QLatin1String("c_fid")).toInt() : -1;
    total = json.contains(QLatin1String("tot"));
}

QJsonObject omFormLinkNumberField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (filter != Enums::Filter_No) {
        condition1.Write(json, QStringLiteral("fini1_t"), QStringLiteral("fini1_v"));
        condition2.Write(json, QStringLiteral("fini2_t"), QStringLiteral("fini2_v"));
    }
    if (sumObjectId != -1) {
        json.insert(QLatin1String("c_oid"), sumObjectId);
        json.insert(QLatin1String("c_fid"), sumFid);
    }
    if (total)
        json.insert(QLatin1String("tot"), 1);
    return json;
}

void omFormLinkNumberField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (filter != Enums::Filter_No) {
        condition1.Read(e, QStringLiteral("fini1_t"), QStringLiteral("fini1_v"));
        condition2.Read(e, QStringLiteral("fini2_t"), QStringLiteral("fini2_v"));
    }
    sumObjectId =
        e.hasAttribute(QStringLiteral("c_oid")) ? e.attribute(QStringLiteral("c_oid")).toInt() : -1;
    sumFid =
        e.hasAttribute(QStringLiteral("c_fid")) ? e.attribute(QStringLiteral("c_fid")).toInt() : -1;
    total = e.hasAttribute(QStringLiteral("tot"));
}
