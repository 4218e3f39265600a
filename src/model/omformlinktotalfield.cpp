#include "model/omformlinktotalfield.h"

#include <QDomElement>

omFormLinkTotalField::omFormLinkTotalField(Enums::FormFieldType type, int id)
    : omFormLinkField(type)
{
    this->id = id;
}

omFormLinkTotalField::omFormLinkTotalField(const omFormLinkTotalField &other)
    : omFormLinkField(other), total(other.total), condition1(other.condition1),
      condition2(other.condition2)
{}

void omFormLinkTotalField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (filter != Enums::Filter_No) {
        condition1.Read(json, QStringLiteral("fini1_t"), QStringLiteral("fini1_v"));
        condition2.Read(json, QStringLiteral("fini2_t"), QStringLiteral("fini2_v"));
    }
    total = json.contains(QLatin1String("tot"));
}

QJsonObject omFormLinkTotalField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (filter != Enums::Filter_No) {
        condition1.Write(json, QStringLiteral("fini1_t"), QStringLiteral("fini1_v"));
        condition2.Write(json, QStringLiteral("fini2_t"), QStringLiteral("fini2_v"));
    }
    if (total)
        json.insert(QLatin1String("tot"), 1);
    return json;
}

void omFormLinkTotalField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (filter != Enums::Filter_No) {
        condition1.Read(e, QStringLiteral("fini1_t"), QStringLiteral("fini1_v"));
        condition2.Read(e, QStringLiteral("fini2_t"), QStringLiteral("fini2_v"));
    }
    total = e.hasAttribute(QStringLiteral("tot"));
}
