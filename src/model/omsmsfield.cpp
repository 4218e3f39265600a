#include "model/omsmsfield.h"

#include <QDomElement>

omSMSField::omSMSField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_SMS;
    display = Enums::FD_Tab;
}

omSMSField::omSMSField(const omSMSField &other)
    : omField(other), phoneSource(other.phoneSource), gatewaySource(other.gatewaySource),
      textFid(other.textFid), dateFid(other.dateFid), timeFid(other.timeFid),
      resultFid(other.resultFid)
{
    sameLine = false;
}

void omSMSField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("rp")))
        phoneSource = json.value(QLatin1String("rp")).toString();
    if (json.contains(QLatin1String("rg")))
        gatewaySource = json.value(QLatin1String("rg")).toString();
    if (json.contains(QLatin1String("ttf")))
        textFid = json.value(QLatin1String("ttf")).toInt();
    if (json.contains(QLatin1String("dateFid")))
        dateFid = json.value(QLatin1String("dateFid")).toInt();
    if (json.contains(QLatin1String("timeFid")))
        timeFid = json.value(QLatin1String("timeFid")).toInt();
    if (json.contains(QLatin1String("resFid")))
        resultFid = json.value(QLatin1String("resFid")).toInt();
}

QJsonObject omSMSField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group);
    if (!phoneSource.isEmpty())
        json.insert(QLatin1String("rp"), phoneSource);
    if (!gatewaySource.isEmpty())
        json.insert(QLatin1String("rg"), gatewaySource);
    if (textFid != -1)
        json.insert(QLatin1String("ttf"), textFid);
    if (dateFid != -1)
        json.insert(QLatin1String("dateFid"), dateFid);
    if (timeFid != -1)
        json.insert(QLatin1String("timeFid"), timeFid);
    if (resultFid != -1)
        json.insert(QLatin1String("resFid"), resultFid);
    return json;
}

void omSMSField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("rp")))
        phoneSource = e.attribute(QStringLiteral("rp"));
    if (e.hasAttribute(QStringLiteral("rg")))
        gatewaySource = e.attribute(QStringLiteral("rg"));
    if (e.hasAttribute(QStringLiteral("ttf")))
        textFid = e.attribute(QStringLiteral("ttf")).toInt();
    if (e.hasAttribute(QStringLiteral("dateFid")))
        dateFid = e.attribute(QStringLiteral("dateFid")).toInt();
    if (e.hasAttribute(QStringLiteral("timeFid")))
        timeFid = e.attribute(QStringLiteral("timeFid")).toInt();
    if (e.hasAttribute(QStringLiteral("resFid")))
        resultFid = e.attribute(QStringLiteral("resFid")).toInt();
}
