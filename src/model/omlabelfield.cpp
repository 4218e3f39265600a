#include "model/omlabelfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omLabelField::omLabelField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Label;
    display = Enums::FD_Tab;
}

omLabelField::omLabelField(const omLabelField &other) : omField(other), color(other.color) {}

void omLabelField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("col")))
        color = json.value(QLatin1String("col")).toString();
}

QJsonObject omLabelField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_SameLine);
    if (!color.isEmpty())
        json.insert(QLatin1String("col"), color);
    return json;
}

void omLabelField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("col")))
        color = e.attribute(QStringLiteral("col"));
    // The older structure kept captions Base64-encoded.
    name = omHelpers::DecodedIfBase64(name);
}
