#include "model/omformlinkcompositefield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormLinkCompositeField::omFormLinkCompositeField(int id) : omFormLinkField(Enums::FT_Composite)
{
    this->id = id;
}

omFormLinkCompositeField::omFormLinkCompositeField(const omFormLinkCompositeField &other)
    : omFormLinkField(other), childObjectId(other.childObjectId), listFormula(other.listFormula),
      additionalFormula(other.additionalFormula)
{}

void omFormLinkCompositeField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    childObjectId =
        json.contains(QLatin1String("c_oid")) ? json.value(QLatin1String("c_oid")).toInt() : -1;
    if (json.contains(QLatin1String("fla")))
        listFormula = json.value(QLatin1String("fla")).toString();
    if (json.contains(QLatin1String("post_fla")))
        additionalFormula = json.value(QLatin1String("post_fla")).toString();
}

QJsonObject omFormLinkCompositeField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (childObjectId != -1)
        json.insert(QLatin1String("c_oid"), childObjectId);
    if (!listFormula.isEmpty())
        json.insert(QLatin1String("fla"), listFormula);
    if (!additionalFormula.isEmpty())
        json.insert(QLatin1String("post_fla"), additionalFormula);
    return json;
}

void omFormLinkCompositeField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    childObjectId =
        e.hasAttribute(QStringLiteral("c_oid")) ? e.attribute(QStringLiteral("c_oid")).toInt() : -1;
    if (e.hasAttribute(QStringLiteral("fla")))
        listFormula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
    if (e.hasAttribute(QStringLiteral("post_fla")))
        additionalFormula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("post_fla")));
}
