#include "model/omhintfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omHintField::omHintField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Hint;
}

omHintField::omHintField(const omHintField &other) : omField(other), formula(other.formula)
{
    resetUnstoredCommon();
}

void omHintField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("fla")))
        formula = json.value(QLatin1String("fla")).toString();
}

QJsonObject omHintField::ToJsonObject()
{
    QJsonObject json = commonJson(0);
    if (!formula.isEmpty())
        json.insert(QLatin1String("fla"), formula);
    return json;
}

void omHintField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("fla")))
        formula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
}
