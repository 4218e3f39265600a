#include "model/omcombifield.h"

#include "model/omhelpers.h"

#include "core/str.h"

#include <QDomElement>

omCombiField::omCombiField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Combination;
}

omCombiField::omCombiField(const omCombiField &other)
    : omField(other), variants(other.variants), filterInitialValue(other.filterInitialValue),
      filterLogic(other.filterLogic)
{}

void omCombiField::LoadJson(const QJsonObject &json)
{
    variants = json.value(QLatin1String("var")).toString().split(Str::Comma(), Qt::SkipEmptyParts);
    if (json.contains(QLatin1String("f"))) {
        filter = json.value(QLatin1String("f")).toInt();
        if (json.contains(QLatin1String("ini")))
            filterInitialValue = json.value(QLatin1String("ini")).toString();
        filterLogic = json.value(QLatin1String("logic")).toBool();
    }
}

QJsonObject omCombiField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    json.insert(QLatin1String("var"), variants.join(Str::Comma()));
    if (filter != Enums::Filter_No) {
        json.insert(QLatin1String("ini"), filterInitialValue);
        json.insert(QLatin1String("logic"), filterLogic);
    }
    return json;
}

void omCombiField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    variants = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("var")))
                   .split(Str::Comma(), Qt::SkipEmptyParts);
    if (e.hasAttribute(QStringLiteral("f"))) {
        filter = e.attribute(QStringLiteral("f")).toInt();
        if (e.hasAttribute(QStringLiteral("ini")))
            filterInitialValue = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("ini")));
        filterLogic = e.hasAttribute(QStringLiteral("logic"));
    }
}
