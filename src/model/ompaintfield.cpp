#include "model/ompaintfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omPaintField::omPaintField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Paint;
}

omPaintField::omPaintField(const omPaintField &other)
    : omField(other), color(other.color), conditionFid(other.conditionFid),
      conditionOperator(other.conditionOperator), conditionValue(other.conditionValue),
      conditions(other.conditions)
{}

void omPaintField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("col")))
        color = json.value(QLatin1String("col")).toString();
    if (json.contains(QLatin1String("fla")))
        conditions = json.value(QLatin1String("fla")).toString();
}

QJsonObject omPaintField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Tip);
    if (!color.isEmpty())
        json.insert(QLatin1String("col"), color);
    if (!conditions.isEmpty())
        json.insert(QLatin1String("fla"), conditions);
    return json;
}

void omPaintField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("col")))
        color = e.attribute(QStringLiteral("col"));
    if (e.hasAttribute(QStringLiteral("fid"))) {
        conditionFid = e.attribute(QStringLiteral("fid")).toInt();
        if (e.hasAttribute(QStringLiteral("cond")))
            conditionOperator = e.attribute(QStringLiteral("cond")).toInt();
        if (e.hasAttribute(QStringLiteral("val")))
            conditionValue = e.attribute(QStringLiteral("val"));
    }
    if (e.hasAttribute(QStringLiteral("fla")))
        conditions = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
}
