#include "model/omnumberfield.h"

#include <QDomElement>

omNumberField::omNumberField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Number;
}

omNumberField::omNumberField(const omNumberField &other)
    : omField(other), initialType(other.initialType), initialValue(other.initialValue),
      maxDependency(other.maxDependency), decimals(other.decimals), suffix(other.suffix),
      copyFrom(other.copyFrom)
{}

void omNumberField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("dec")))
        decimals = json.value(QLatin1String("dec")).toInt();
    if (json.contains(QLatin1String("ni")))
        initialType = json.value(QLatin1String("ni")).toInt();
    if (initialType == Enums::NI_Value && json.contains(QLatin1String("niv")))
        initialValue = json.value(QLatin1String("niv")).toDouble();
    else if (initialType == Enums::NI_MaxPlusOne && json.contains(QLatin1String("max_dep")))
        maxDependency = json.value(QLatin1String("max_dep")).toInt();
    if (json.contains(QLatin1String("suf")))
        suffix = json.value(QLatin1String("suf")).toString();
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omNumberField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine);
    if (decimals != 0)
        json.insert(QLatin1String("dec"), decimals);
    if (initialType != Enums::NI_Value) {
        json.insert(QLatin1String("ni"), initialType);
        if (initialType == Enums::NI_MaxPlusOne && maxDependency != -1)
            json.insert(QLatin1String("max_dep"), maxDependency);
    } else {
        json.insert(QLatin1String("niv"), initialValue);
    }
    if (!suffix.isEmpty())
        json.insert(QLatin1String("suf"), suffix);
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omNumberField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("dec")))
        decimals = e.attribute(QStringLiteral("dec")).toInt();
    if (e.hasAttribute(QStringLiteral("ni")))
        initialType = e.attribute(QStringLiteral("ni")).toInt();
    if (initialType == Enums::NI_Value && e.hasAttribute(QStringLiteral("niv")))
        initialValue = e.attribute(QStringLiteral("niv")).toDouble();
    else if (initialType == Enums::NI_MaxPlusOne && e.hasAttribute(QStringLiteral("max_dep")))
        maxDependency = e.attribute(QStringLiteral("max_dep")).toInt();
    if (e.hasAttribute(QStringLiteral("suf")))
        suffix = e.attribute(QStringLiteral("suf"));
    if (e.hasAttribute(QStringLiteral("copy")))
        copyFrom = e.attribute(QStringLiteral("copy"));
}
