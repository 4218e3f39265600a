#include "model/omcompositefield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omCompositeField::omCompositeField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Composite;
}

omCompositeField::omCompositeField(const omCompositeField &other)
    : omField(other), formula(other.formula)
{}

void omCompositeField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
    if (json.contains(QLatin1String("fla")))
        formula = json.value(QLatin1String("fla")).toString();
}

QJsonObject omCompositeField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    if (!formula.isEmpty())
        json.insert(QLatin1String("fla"), formula);
    return json;
}

void omCompositeField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
    if (e.hasAttribute(QStringLiteral("fla")))
        formula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
}
