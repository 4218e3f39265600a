#include "model/omperiodfield.h"

#include <QDomElement>

omPeriodField::omPeriodField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Period;
}

omPeriodField::omPeriodField(const omPeriodField &other)
    : omField(other), periodDisplay(other.periodDisplay), firstDate(other.firstDate),
      secondDate(other.secondDate), negativeText(other.negativeText)
{}

void omPeriodField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("df1")))
        firstDate = json.value(QLatin1String("df1")).toString();
    if (json.contains(QLatin1String("df2")))
        secondDate = json.value(QLatin1String("df2")).toString();
    if (json.contains(QLatin1String("neg")))
        negativeText = json.value(QLatin1String("neg")).toString();
    if (json.contains(QLatin1String("perd")))
        periodDisplay = json.value(QLatin1String("perd")).toInt();
}

QJsonObject omPeriodField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine);
    if (!firstDate.isEmpty())
        json.insert(QLatin1String("df1"), firstDate);
    if (!secondDate.isEmpty())
        json.insert(QLatin1String("df2"), secondDate);
    json.insert(QLatin1String("perd"), periodDisplay);
    if (!negativeText.isEmpty())
        json.insert(QLatin1String("neg"), negativeText);
    return json;
}

void omPeriodField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("df1")))
        firstDate = e.attribute(QStringLiteral("df1"));
    if (e.hasAttribute(QStringLiteral("df2")))
        secondDate = e.attribute(QStringLiteral("df2"));
    if (e.hasAttribute(QStringLiteral("perd")))
        periodDisplay = e.attribute(QStringLiteral("perd")).toInt();
    if (e.hasAttribute(QStringLiteral("neg")))
        negativeText = e.attribute(QStringLiteral("neg"));
}
