#include "model/omformbalobj.h"

#include <QDomElement>
#include <QJsonArray>

omFormBalObj::omFormBalObj() = default;

omFormBalObj::omFormBalObj(const omFormBalObj &other)
    : QObject(), objectId(other.objectId), color(other.color), linkFid(other.linkFid),
      dateFid(other.dateFid), incomeFid(other.incomeFid), expenseFid(other.expenseFid),
      extraFids(other.extraFids)
{}

bool omFormBalObj::LoadJson(const QJsonObject &json)
{
    if (!json.contains(QLatin1String("oid")))
        return false;
    objectId = json.value(QLatin1String("oid")).toInt();
    if (json.contains(QLatin1String("col")))
        color = json.value(QLatin1String("col")).toString();
    if (!json.contains(QLatin1String("lfid")))
        return false;
    linkFid = json.value(QLatin1String("lfid")).toInt();
    if (json.contains(QLatin1String("ofid_d")))
        dateFid = json.value(QLatin1String("ofid_d")).toInt();
    if (json.contains(QLatin1String("ofid_i")))
        incomeFid = json.value(QLatin1String("ofid_i")).toInt();
    if (json.contains(QLatin1String("ofid_e")))
        expenseFid = json.value(QLatin1String("ofid_e")).toInt();
    const QJsonArray extras = json.value(QLatin1String("ofid_ex")).toArray();
    for (const QJsonValue &value : extras) {
        const QJsonObject entry = value.toObject();
        if (entry.contains(QLatin1String("fid")))
            extraFids.insert(entry.value(QLatin1String("fid")).toInt(),
                             entry.value(QLatin1String("oid")).toInt());
    }
    return true;
}

QJsonObject omFormBalObj::ToJsonObject() const
{
    QJsonObject json;
    json.insert(QLatin1String("oid"), objectId);
    if (!color.isEmpty())
        json.insert(QLatin1String("col"), color);
    json.insert(QLatin1String("lfid"), linkFid);
    json.insert(QLatin1String("ofid_d"), dateFid);
    json.insert(QLatin1String("ofid_i"), incomeFid);
    json.insert(QLatin1String("ofid_e"), expenseFid);
    QJsonArray extras;
    for (auto it = extraFids.cbegin(); it != extraFids.cend(); ++it)
        extras.append(
            QJsonObject{{QLatin1String("fid"), it.key()}, {QLatin1String("oid"), it.value()}});
    json.insert(QLatin1String("ofid_ex"), extras);
    return json;
}

bool omFormBalObj::Load(QDomNode *node)
{
    if (!node)
        return false;
    const QDomElement e = node->toElement();
    if (!e.hasAttribute(QStringLiteral("oid")) || !e.hasAttribute(QStringLiteral("lfid")))
        return false;
    objectId = e.attribute(QStringLiteral("oid")).toInt();
    linkFid = e.attribute(QStringLiteral("lfid")).toInt();
    if (e.hasAttribute(QStringLiteral("ofid_d")))
        dateFid = e.attribute(QStringLiteral("ofid_d")).toInt();
    if (e.hasAttribute(QStringLiteral("ofid_i")))
        incomeFid = e.attribute(QStringLiteral("ofid_i")).toInt();
    if (e.hasAttribute(QStringLiteral("ofid_e")))
        expenseFid = e.attribute(QStringLiteral("ofid_e")).toInt();
    // Pairs "column:field" separated by ";".
    const QStringList pairs =
        e.attribute(QStringLiteral("ofid_ex")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const QStringList parts = pair.split(QLatin1Char(':'));
        if (parts.size() == 2)
            extraFids.insert(parts.at(0).toInt(), parts.at(1).toInt());
    }
    return true;
}
