#include "model/omfilefield.h"

#include <QDomElement>

omFileField::omFileField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_File;
}

omFileField::omFileField(const omFileField &other) : omField(other) {}

void omFileField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
}

QJsonObject omFileField::ToJsonObject()
{
    return commonJson(CK_SameLine | CK_Filter);
}

void omFileField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
}
