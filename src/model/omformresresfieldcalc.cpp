#include "model/omformresresfieldcalc.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormResResFieldCalc::omFormResResFieldCalc(QObject *parent) : QObject(parent) {}

omFormResResFieldCalc::omFormResResFieldCalc(const omFormResResFieldCalc &other) : QObject()
{
    copyMembers(other);
}

omFormResResFieldCalc &omFormResResFieldCalc::operator=(const omFormResResFieldCalc &other)
{
    if (this != &other)
        copyMembers(other);
    return *this;
}

omFormResResFieldCalc::~omFormResResFieldCalc() = default;

void omFormResResFieldCalc::copyMembers(const omFormResResFieldCalc &other)
{
    objectId = other.objectId;
    linkFieldId = other.linkFieldId;
    sumFieldId = other.sumFieldId;
    plus = other.plus;
    condition = other.condition;
    dateField = other.dateField;
}

bool omFormResResFieldCalc::LoadJson(const QJsonObject &json)
{
    if (!json.contains(QLatin1String("oid")))
        return false;
    objectId = json.value(QLatin1String("oid")).toInt();
    if (!json.contains(QLatin1String("lfid")))
        return false;
    linkFieldId = json.value(QLatin1String("lfid")).toInt();
    if (!json.contains(QLatin1String("sfid")))
        return false;
    sumFieldId = json.value(QLatin1String("sfid")).toInt();
    plus = json.contains(QLatin1String("plus"));
    if (json.contains(QLatin1String("cond")))
        condition = json.value(QLatin1String("cond")).toString();
    if (json.contains(QLatin1String("date_f")))
        dateField = json.value(QLatin1String("date_f")).toString();
    return true;
}

QJsonObject omFormResResFieldCalc::ToJsonObject() const
{
    QJsonObject json;
    json.insert(QLatin1String("oid"), objectId);
    json.insert(QLatin1String("lfid"), linkFieldId);
    json.insert(QLatin1String("sfid"), sumFieldId);
    if (plus)
        json.insert(QLatin1String("plus"), 1);
    if (!condition.isEmpty())
        json.insert(QLatin1String("cond"), condition);
    if (!dateField.isEmpty())
        json.insert(QLatin1String("date_f"), dateField);
    return json;
}

bool omFormResResFieldCalc::Load(QDomNode *node)
{
    if (!node)
        return false;
    const QDomElement e = node->toElement();
    if (!e.hasAttribute(QStringLiteral("oid")))
        return false;
    objectId = e.attribute(QStringLiteral("oid")).toInt();
    if (!e.hasAttribute(QStringLiteral("lfid")))
        return false;
    linkFieldId = e.attribute(QStringLiteral("lfid")).toInt();
    if (!e.hasAttribute(QStringLiteral("sfid")))
        return false;
    sumFieldId = e.attribute(QStringLiteral("sfid")).toInt();
    plus = e.hasAttribute(QStringLiteral("plus"));
    if (e.hasAttribute(QStringLiteral("cond")))
        condition = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("cond")));
    if (e.hasAttribute(QStringLiteral("date_f")))
        dateField = e.attribute(QStringLiteral("date_f"));
    return true;
}

QString omFormResResFieldCalc::GetDateField() const
{
    const QStringList names = omHelpers::BracketedTexts(dateField);
    return names.isEmpty() ? QString() : names.last();
}
