#include "model/omconditionfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omConditionField::omConditionField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Condition;
    display = Enums::FD_Tab;
}

omConditionField::omConditionField(const omConditionField &other)
    : omField(other), active(other.active), condition(other.condition), execution(other.execution),
      assignTo(other.assignTo), assignValue(other.assignValue), message(other.message)
{
    resetUnstoredCommon();
}

void omConditionField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("cond")))
        condition = json.value(QLatin1String("cond")).toString();
    if (json.contains(QLatin1String("a")))
        active = json.value(QLatin1String("a")).toBool();
    if (json.contains(QLatin1String("et")))
        execution = json.value(QLatin1String("et")).toInt();
    if (execution == Enums2::CE_Assign) {
        assignTo = json.value(QLatin1String("ass_to")).toString();
        assignValue = json.value(QLatin1String("ass_val")).toString();
    } else {
        message = json.value(QLatin1String("b_m")).toString();
    }
}

QJsonObject omConditionField::ToJsonObject()
{
    QJsonObject json = commonJson(0);
    json.insert(QLatin1String("a"), active);
    if (!condition.isEmpty())
        json.insert(QLatin1String("cond"), condition);
    json.insert(QLatin1String("et"), execution);
    if (execution == Enums2::CE_Assign) {
        json.insert(QLatin1String("ass_to"), assignTo);
        json.insert(QLatin1String("ass_val"), assignValue);
    } else {
        json.insert(QLatin1String("b_m"), message);
    }
    return json;
}

void omConditionField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("fla")))
        condition = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("fla")));
    if (e.hasAttribute(QStringLiteral("a")))
        active = e.attribute(QStringLiteral("a")).toInt() != 0;
    if (e.hasAttribute(QStringLiteral("et")))
        execution = e.attribute(QStringLiteral("et")).toInt();
    if (execution == Enums2::CE_Assign) {
        assignTo = e.attribute(QStringLiteral("ass_to"));
        assignValue = e.attribute(QStringLiteral("ass_val"));
    } else {
        message = e.attribute(QStringLiteral("b_m"));
    }
}
