#include "model/omcalcfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omCalcField::omCalcField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Calculation;
}

omCalcField::omCalcField(const omCalcField &other)
    : omField(other), decimals(other.decimals), suffix(other.suffix), formula(other.formula),
      showCalculation(other.showCalculation), resultType(other.resultType)
{}

void omCalcField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("res")))
        resultType = json.value(QLatin1String("res")).toInt();
    if (json.contains(QLatin1String("dec")))
        decimals = json.value(QLatin1String("dec")).toInt();
    if (json.contains(QLatin1String("suf")))
        suffix = json.value(QLatin1String("suf")).toString();
    if (json.contains(QLatin1String("fla")))
        formula = json.value(QLatin1String("fla")).toString();
    showCalculation = json.contains(QLatin1String("sc"));
}

QJsonObject omCalcField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine);
    json.insert(QLatin1String("res"), resultType);
    if (resultType == Enums2::CR_Number && decimals != 0)
        json.insert(QLatin1String("dec"), decimals);
    if (!suffix.isEmpty())
        json.insert(QLatin1String("suf"), suffix);
    if (!formula.isEmpty())
        json.insert(QLatin1String("fla"), formula);
    if (showCalculation)
        json.insert(QLatin1String("sc"), 1);
    return json;
}

void omCalcField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("res")))
        resultType = e.attribute(QStringLiteral("res")).toInt();
    if (e.hasAttribute(QStringLiteral("dec")))
        decimals = e.attribute(QStringLiteral("dec")).toInt();
    if (e.hasAttribute(QStringLiteral("suf")))
        suffix = e.attribute(QStringLiteral("suf"));
    if (e.hasAttribute(QStringLiteral("fla")))
        formula = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
    showCalculation = e.hasAttribute(QStringLiteral("sc"));
}

QStringList omCalcField::GetFieldsList() const
{
    return omHelpers::FormulaNames(formula);
}
