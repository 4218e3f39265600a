#include "model/omformchild.h"

#include <QDomElement>

namespace {

void readInt(const QJsonObject &json, const char *key, int &value)
{
    const QLatin1String name(key);
    if (json.contains(name))
        value = json.value(name).toInt();
}

void readInt(const QDomElement &e, const char *key, int &value)
{
    const QString name = QLatin1String(key);
    if (e.hasAttribute(name))
        value = e.attribute(name).toInt();
}

} // namespace

omFormChild::omFormChild() = default;

omFormChild::omFormChild(const omFormChild &other)
    : QObject(), name(other.name), childObjectId(other.childObjectId), relation(other.relation),
      manageRecords(other.manageRecords), gotoId(other.gotoId),
      dependObjectId3(other.dependObjectId3), dependObjectId2(other.dependObjectId2),
      dataObjectId(other.dataObjectId)
{}

omFormChild::~omFormChild() = default;

void omFormChild::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("n")))
        name = json.value(QLatin1String("n")).toString();
    readInt(json, "c_oid", childObjectId);
    readInt(json, "rel", relation);
    readInt(json, "goto", gotoId);
    readInt(json, "d_oid", dependObjectId3);
    readInt(json, "don_coid", dependObjectId2);
    readInt(json, "df_oid", dataObjectId);
    manageRecords = json.contains(QLatin1String("ctrl"));
}

QJsonObject omFormChild::ToJsonObject() const
{
    QJsonObject json;
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("c_oid"), childObjectId);
    json.insert(QLatin1String("rel"), relation);
    if (manageRecords)
        json.insert(QLatin1String("ctrl"), 1);
    if (gotoId != -1)
        json.insert(QLatin1String("goto"), gotoId);
    if (dependObjectId3 != -1) {
        json.insert(QLatin1String("d_oid"), dependObjectId3);
        json.insert(QLatin1String("don_coid"), dependObjectId2);
        json.insert(QLatin1String("df_oid"), dataObjectId);
    } else if (dependObjectId2 != -1) {
        // The designer keeps a second level of its own, with the link field it added to the
        // child object for it.
        json.insert(QLatin1String("don_coid"), dependObjectId2);
    }
    return json;
}

void omFormChild::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("n")))
        name = e.attribute(QStringLiteral("n"));
    readInt(e, "c_oid", childObjectId);
    readInt(e, "rel", relation);
    readInt(e, "goto", gotoId);
    readInt(e, "d_oid", dependObjectId3);
    readInt(e, "don_coid", dependObjectId2);
    readInt(e, "df_oid", dataObjectId);
    manageRecords = e.hasAttribute(QStringLiteral("ctrl"));
}
