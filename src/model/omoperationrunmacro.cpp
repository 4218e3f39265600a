#include "model/omoperationrunmacro.h"

#include <QDomElement>

omOperationRunMacro::omOperationRunMacro() : omOperation(-1, QString())
{
    type = Enums::MacroT_RunMacro;
}

omOperationRunMacro::omOperationRunMacro(const omOperationRunMacro &other)
    : omOperation(other), watchedFid(other.watchedFid), macroId(other.macroId)
{}

omOperationRunMacro &omOperationRunMacro::operator=(const omOperationRunMacro &other)
{
    omOperation::operator=(other);
    watchedFid = other.watchedFid;
    macroId = other.macroId;
    return *this;
}

omOperationRunMacro omOperationRunMacro::Copy(const omOperationRunMacro &source)
{
    return omOperationRunMacro(source);
}

void omOperationRunMacro::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("sfid")))
        watchedFid = json.value(QLatin1String("sfid")).toInt();
    if (json.contains(QLatin1String("mid")))
        macroId = json.value(QLatin1String("mid")).toInt();
}

QJsonObject omOperationRunMacro::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (watchedFid != -1)
        json.insert(QLatin1String("sfid"), watchedFid);
    if (macroId != -1)
        json.insert(QLatin1String("mid"), macroId);
    return json;
}

void omOperationRunMacro::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node, true, false);
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("sfid")))
        watchedFid = e.attribute(QStringLiteral("sfid")).toInt();
    if (e.hasAttribute(QStringLiteral("mid")))
        macroId = e.attribute(QStringLiteral("mid")).toInt();
}
