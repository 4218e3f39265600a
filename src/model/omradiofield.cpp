#include "model/omradiofield.h"

#include "model/omhelpers.h"

#include "core/str.h"

#include <QDomElement>

omRadioField::omRadioField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Switch;
}

omRadioField::omRadioField(const omRadioField &other)
    : omField(other), view(other.view), style(other.style), variants(other.variants),
      initialValue(other.initialValue), filterInitialValue(other.filterInitialValue),
      paramIn(other.paramIn), paramOut(other.paramOut), copyFrom(other.copyFrom)
{}

void omRadioField::LoadJson(const QJsonObject &json)
{
    variants = json.value(QLatin1String("var")).toString().split(Str::Comma());
    if (json.contains(QLatin1String("v")))
        view = json.value(QLatin1String("v")).toInt();
    if (json.contains(QLatin1String("stl")))
        style = json.value(QLatin1String("stl")).toInt();
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
    if (json.contains(QLatin1String("f"))) {
        filter = json.value(QLatin1String("f")).toInt();
        if (json.contains(QLatin1String("fini")))
            filterInitialValue = json.value(QLatin1String("fini")).toString();
        if (json.contains(QLatin1String("p_in")))
            paramIn = json.value(QLatin1String("p_in")).toString();
    }
    if (json.contains(QLatin1String("p_out")))
        paramOut = json.value(QLatin1String("p_out")).toString();
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omRadioField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    json.insert(QLatin1String("var"), variants.join(Str::Comma()));
    json.insert(QLatin1String("v"), view);
    json.insert(QLatin1String("stl"), style);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    if (filter != Enums::Filter_No) {
        json.insert(QLatin1String("fini"), filterInitialValue);
        if (!paramIn.isEmpty())
            json.insert(QLatin1String("p_in"), paramIn);
    }
    if (!paramOut.isEmpty())
        json.insert(QLatin1String("p_out"), paramOut);
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omRadioField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    variants = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("var"))).split(Str::Comma());
    if (e.hasAttribute(QStringLiteral("v")))
        view = e.attribute(QStringLiteral("v")).toInt();
    if (e.hasAttribute(QStringLiteral("stl")))
        style = e.attribute(QStringLiteral("stl")).toInt();
    if (e.hasAttribute(QStringLiteral("f"))) {
        filter = e.attribute(QStringLiteral("f")).toInt();
        // The older structure had no initial value for new records; its "ini" is the filter's.
        if (e.hasAttribute(QStringLiteral("ini")))
            filterInitialValue = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("ini")));
        if (e.hasAttribute(QStringLiteral("p_in")))
            paramIn = e.attribute(QStringLiteral("p_in"));
    }
    if (e.hasAttribute(QStringLiteral("p_out")))
        paramOut = e.attribute(QStringLiteral("p_out"));
    if (e.hasAttribute(QStringLiteral("copy")))
        copyFrom = e.attribute(QStringLiteral("copy"));
}
