#include "model/omformrespostcalc.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormResPostCalc::omFormResPostCalc(QObject *parent) : QObject(parent) {}

omFormResPostCalc::omFormResPostCalc(const omFormResPostCalc &other) : QObject()
{
    copyMembers(other);
}

omFormResPostCalc &omFormResPostCalc::operator=(const omFormResPostCalc &other)
{
    if (this != &other)
        copyMembers(other);
    return *this;
}

omFormResPostCalc::~omFormResPostCalc() = default;

void omFormResPostCalc::copyMembers(const omFormResPostCalc &other)
{
    id = other.id;
    name = other.name;
    prefix = other.prefix;
    total = other.total;
    decimals = other.decimals;
    formula = other.formula;
}

bool omFormResPostCalc::LoadJson(const QJsonObject &json)
{
    if (!json.contains(QLatin1String("id")))
        return false;
    id = json.value(QLatin1String("id")).toInt();
    if (!json.contains(QLatin1String("n")))
        return false;
    name = json.value(QLatin1String("n")).toString();
    if (json.contains(QLatin1String("pr")))
        prefix = json.value(QLatin1String("pr")).toString();
    if (json.contains(QLatin1String("dec")))
        decimals = json.value(QLatin1String("dec")).toInt();
    total = json.value(QLatin1String("tot")).toInt(Enums::TV_None);
    if (json.contains(QLatin1String("fla")))
        formula = json.value(QLatin1String("fla")).toString();
    return true;
}

QJsonObject omFormResPostCalc::ToJsonObject() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if (decimals != 0)
        json.insert(QLatin1String("dec"), decimals);
    if (total != Enums::TV_None)
        json.insert(QLatin1String("tot"), total);
    if (!formula.isEmpty())
        json.insert(QLatin1String("fla"), formula);
    return json;
}

bool omFormResPostCalc::Load(QDomNode *node)
{
    if (!node)
        return false;
    const QDomElement e = node->toElement();
    if (!e.hasAttribute(QStringLiteral("id")))
        return false;
    id = e.attribute(QStringLiteral("id")).toInt();
    if (!e.hasAttribute(QStringLiteral("n")))
        return false;
    name = e.attribute(QStringLiteral("n"));
    if (e.hasAttribute(QStringLiteral("pr")))
        prefix = e.attribute(QStringLiteral("pr"));
    if (e.hasAttribute(QStringLiteral("dec")))
        decimals = e.attribute(QStringLiteral("dec")).toInt();
    total = e.attribute(QStringLiteral("tot")).toInt();
    if (e.hasAttribute(QStringLiteral("fla")))
        formula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
    return true;
}

QStringList omFormResPostCalc::GetFieldsList() const
{
    return omHelpers::FormulaNames(formula);
}
