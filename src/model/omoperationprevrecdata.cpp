#include "model/omoperationprevrecdata.h"

#include <QDomElement>

omOperationPrevRecData::omOperationPrevRecData() : omOperation(-1, QString())
{
    type = Enums::MacroT_PrevValue;
}

omOperationPrevRecData::omOperationPrevRecData(const omOperationPrevRecData &other)
    : omOperation(other), sourceFid(other.sourceFid), resultFid(other.resultFid),
      dependencyFid(other.dependencyFid)
{}

omOperationPrevRecData &omOperationPrevRecData::operator=(const omOperationPrevRecData &other)
{
    omOperation::operator=(other);
    sourceFid = other.sourceFid;
    resultFid = other.resultFid;
    dependencyFid = other.dependencyFid;
    return *this;
}

omOperationPrevRecData omOperationPrevRecData::Copy(const omOperationPrevRecData &source)
{
    return omOperationPrevRecData(source);
}

void omOperationPrevRecData::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("sfid")))
        sourceFid = json.value(QLatin1String("sfid")).toInt();
    if (json.contains(QLatin1String("rfid")))
        resultFid = json.value(QLatin1String("rfid")).toInt();
    if (json.contains(QLatin1String("dep")))
        dependencyFid = json.value(QLatin1String("dep")).toInt();
}

QJsonObject omOperationPrevRecData::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (sourceFid != -1)
        json.insert(QLatin1String("sfid"), sourceFid);
    if (resultFid != -1)
        json.insert(QLatin1String("rfid"), resultFid);
    if (dependencyFid != -1)
        json.insert(QLatin1String("dep"), dependencyFid);
    return json;
}

void omOperationPrevRecData::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node, true, false);
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("sfid")))
        sourceFid = e.attribute(QStringLiteral("sfid")).toInt();
    if (e.hasAttribute(QStringLiteral("rfid")))
        resultFid = e.attribute(QStringLiteral("rfid")).toInt();
}
