#include "model/omoperationcase.h"

#include <QDomElement>

omOperationCase::omOperationCase() : omOperation(-1, QString())
{
    type = Enums::MacroT_Declension;
}

omOperationCase::omOperationCase(const omOperationCase &other)
    : omOperation(other), language(other.language), sourceFid(other.sourceFid),
      caseType(other.caseType), token(other.token), resultFid(other.resultFid), notify(other.notify)
{}

omOperationCase &omOperationCase::operator=(const omOperationCase &other)
{
    omOperation::operator=(other);
    language = other.language;
    sourceFid = other.sourceFid;
    caseType = other.caseType;
    token = other.token;
    resultFid = other.resultFid;
    notify = other.notify;
    return *this;
}

omOperationCase omOperationCase::Copy(const omOperationCase &source)
{
    return omOperationCase(source);
}

void omOperationCase::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("lang")))
        language = json.value(QLatin1String("lang")).toInt();
    if (json.contains(QLatin1String("case")))
        caseType = json.value(QLatin1String("case")).toInt();
    if (json.contains(QLatin1String("sfid")))
        sourceFid = json.value(QLatin1String("sfid")).toInt();
    if (json.contains(QLatin1String("rfid")))
        resultFid = json.value(QLatin1String("rfid")).toInt();
    if (json.contains(QLatin1String("notif")))
        notify = json.value(QLatin1String("notif")).toInt();
    if (json.contains(QLatin1String("tk")))
        token = json.value(QLatin1String("tk")).toString();
}

QJsonObject omOperationCase::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    json.insert(QLatin1String("lang"), language);
    json.insert(QLatin1String("case"), caseType);
    json.insert(QLatin1String("sfid"), sourceFid);
    json.insert(QLatin1String("rfid"), resultFid);
    json.insert(QLatin1String("notif"), notify);
    if (!token.isEmpty())
        json.insert(QLatin1String("tk"), token);
    return json;
}

void omOperationCase::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node, true, false);
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("lang")))
        language = e.attribute(QStringLiteral("lang")).toInt();
    caseType = e.attribute(QStringLiteral("case")).toInt();
    sourceFid = e.attribute(QStringLiteral("sfid")).toInt();
    resultFid = e.attribute(QStringLiteral("rfid")).toInt();
    token = e.attribute(QStringLiteral("tk"));
    if (e.hasAttribute(QStringLiteral("notif")))
        notify = e.attribute(QStringLiteral("notif")).toInt();
}
