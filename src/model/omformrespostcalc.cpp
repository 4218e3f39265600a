#include "model/omformrespostcalc.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormResPostCalc::omFormResPostCalc(QObject *parent) : omFormResColumn(parent) {}

omFormResPostCalc::omFormResPostCalc(const omFormResPostCalc &other)
    : omFormResColumn(other), formula(other.formula)
{}

omFormResPostCalc &omFormResPostCalc::operator=(const omFormResPostCalc &other)
{
    if (this != &other) {
        omFormResColumn::operator=(other);
        formula = other.formula;
    }
    return *this;
}

omFormResPostCalc::~omFormResPostCalc() = default;

bool omFormResPostCalc::LoadJson(const QJsonObject &json)
{
    if (!loadColumnJson(json))
        return false;
    if (json.contains(QLatin1String("fla")))
        formula = json.value(QLatin1String("fla")).toString();
    return true;
}

QJsonObject omFormResPostCalc::ToJsonObject() const
{
    QJsonObject json = columnJson();
    if (!formula.isEmpty())
        json.insert(QLatin1String("fla"), formula);
    return json;
}

bool omFormResPostCalc::Load(QDomNode *node)
{
    if (!node)
        return false;
    const QDomElement e = node->toElement();
    if (!loadColumnXml(e))
        return false;
    if (e.hasAttribute(QStringLiteral("fla")))
        formula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
    return true;
}

QStringList omFormResPostCalc::GetFieldsList() const
{
    return omHelpers::FormulaNames(formula);
}
