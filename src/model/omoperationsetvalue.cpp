#include "model/omoperationsetvalue.h"

#include "model/omhelpers.h"

#include <QDomElement>

omOperationSetValue::omOperationSetValue() : omOperation(-1, QString())
{
    type = Enums::MacroT_SetValue;
}

omOperationSetValue::omOperationSetValue(const omOperationSetValue &other)
    : omOperation(other), targetFid(other.targetFid), value(other.value),
      condition(other.condition), messageOk(other.messageOk), messageRefused(other.messageRefused)
{}

omOperationSetValue &omOperationSetValue::operator=(const omOperationSetValue &other)
{
    omOperation::operator=(other);
    targetFid = other.targetFid;
    value = other.value;
    condition = other.condition;
    messageOk = other.messageOk;
    messageRefused = other.messageRefused;
    return *this;
}

omOperationSetValue omOperationSetValue::Copy(const omOperationSetValue &source)
{
    return omOperationSetValue(source);
}

void omOperationSetValue::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("sfid")))
        targetFid = json.value(QLatin1String("sfid")).toInt();
    if (json.contains(QLatin1String("val")))
        value = json.value(QLatin1String("val")).toString();
    if (json.contains(QLatin1String("cond")))
        condition = json.value(QLatin1String("cond")).toString();
    if (json.contains(QLatin1String("m_ok")))
        messageOk = json.value(QLatin1String("m_ok")).toString();
    if (json.contains(QLatin1String("m_fail")))
        messageRefused = json.value(QLatin1String("m_fail")).toString();
}

QJsonObject omOperationSetValue::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (targetFid != -1)
        json.insert(QLatin1String("sfid"), targetFid);
    if (!value.isEmpty())
        json.insert(QLatin1String("val"), value);
    if (!condition.isEmpty())
        json.insert(QLatin1String("cond"), condition);
    if (!messageOk.isEmpty())
        json.insert(QLatin1String("m_ok"), messageOk);
    if (!messageRefused.isEmpty())
        json.insert(QLatin1String("m_fail"), messageRefused);
    return json;
}

void omOperationSetValue::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node, true, true);
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("sfid")))
        targetFid = e.attribute(QStringLiteral("sfid")).toInt();
    value = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("val")));
    if (e.hasAttribute(QStringLiteral("cond")))
        condition = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("cond")));
    // The messages belong to the condition: without one they are never shown.
    if (condition.isEmpty())
        return;
    if (e.hasAttribute(QStringLiteral("m_ok")))
        messageOk = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("m_ok")));
    if (e.hasAttribute(QStringLiteral("m_fail")))
        messageRefused = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("m_fail")));
}
