#include "model/omdatefield.h"

#include <QDomElement>

omDateField::omDateField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Date;
}

omDateField::omDateField(const omDateField &other)
    : omField(other), view(other.view), copyFrom(other.copyFrom)
{}

void omDateField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
    if (json.contains(QLatin1String("v")))
        view = json.value(QLatin1String("v")).toInt();
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omDateField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    json.insert(QLatin1String("v"), view);
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omDateField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
    if (e.hasAttribute(QStringLiteral("v")))
        view = e.attribute(QStringLiteral("v")).toInt();
    if (e.hasAttribute(QStringLiteral("copy")))
        copyFrom = e.attribute(QStringLiteral("copy"));
}
