#include "model/omformresresfield.h"

#include "model/omformresresfieldcalc.h"

#include <QDomElement>
#include <QJsonArray>

omFormResResField::omFormResResField(QObject *parent) : QObject(parent) {}

omFormResResField::omFormResResField(const omFormResResField &other) : QObject()
{
    copyMembers(other);
}

omFormResResField &omFormResResField::operator=(const omFormResResField &other)
{
    if (this != &other)
        copyMembers(other);
    return *this;
}

omFormResResField::~omFormResResField() = default;

void omFormResResField::copyMembers(const omFormResResField &other)
{
    id = other.id;
    name = other.name;
    prefix = other.prefix;
    inList = other.inList;
    total = other.total;
    decimals = other.decimals;
    calcs = other.calcs;
    dateType = other.dateType;
    periodType = other.periodType;
}

omFormResResField omFormResResField::Copy(const omFormResResField &source)
{
    omFormResResField result;
    result.id = source.id;
    result.name = source.name;
    result.prefix = source.prefix;
    result.decimals = source.decimals;
    result.inList = source.inList;
    result.total = source.total;
    result.dateType = source.dateType;
    result.periodType = source.periodType;
    for (const QSharedPointer<omFormResResFieldCalc> &calc : source.calcs)
        result.calcs.append(QSharedPointer<omFormResResFieldCalc>::create(*calc));
    return result;
}

bool omFormResResField::LoadJson(const QJsonObject &json)
{
    if (!json.contains(QLatin1String("id")))
        return false;
    id = json.value(QLatin1String("id")).toInt();
    if (!json.contains(QLatin1String("n")))
        return false;
    name = json.value(QLatin1String("n")).toString();
    if (json.contains(QLatin1String("pr")))
        prefix = json.value(QLatin1String("pr")).toString();
    if (json.contains(QLatin1String("dec")))
        decimals = json.value(QLatin1String("dec")).toInt();
    inList = json.contains(QLatin1String("l"));
    total = json.value(QLatin1String("tot")).toInt(Enums::TV_None);
    if (json.contains(QLatin1String("cd")))
        dateType = json.value(QLatin1String("cd")).toInt();
    if (json.contains(QLatin1String("cp")))
        periodType = json.value(QLatin1String("cp")).toInt();
    const QJsonArray list = json.value(QLatin1String("CA")).toArray();
    for (const QJsonValue &element : list) {
        auto calc = QSharedPointer<omFormResResFieldCalc>::create();
        if (calc->LoadJson(element.toObject()))
            calcs.append(calc);
    }
    return true;
}

QJsonObject omFormResResField::ToJsonObject() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if (decimals != 0)
        json.insert(QLatin1String("dec"), decimals);
    if (inList)
        json.insert(QLatin1String("l"), 1);
    if (total != Enums::TV_None)
        json.insert(QLatin1String("tot"), total);
    json.insert(QLatin1String("cd"), dateType);
    json.insert(QLatin1String("cp"), periodType);
    QJsonArray list;
    for (const QSharedPointer<omFormResResFieldCalc> &calc : calcs)
        list.append(calc->ToJsonObject());
    json.insert(QLatin1String("CA"), list);
    return json;
}

bool omFormResResField::Load(QDomNode *node)
{
    if (!node)
        return false;
    const QDomElement e = node->toElement();
    if (!e.hasAttribute(QStringLiteral("id")))
        return false;
    id = e.attribute(QStringLiteral("id")).toInt();
    if (!e.hasAttribute(QStringLiteral("n")))
        return false;
    name = e.attribute(QStringLiteral("n"));
    if (e.hasAttribute(QStringLiteral("pr")))
        prefix = e.attribute(QStringLiteral("pr"));
    if (e.hasAttribute(QStringLiteral("dec")))
        decimals = e.attribute(QStringLiteral("dec")).toInt();
    // Unlike the newer structure, the older one stores the flag as a number.
    inList = !e.hasAttribute(QStringLiteral("l")) || e.attribute(QStringLiteral("l")).toInt() != 0;
    total = e.attribute(QStringLiteral("tot")).toInt();
    if (e.hasAttribute(QStringLiteral("cd")))
        dateType = e.attribute(QStringLiteral("cd")).toInt();
    if (e.hasAttribute(QStringLiteral("cp")))
        periodType = e.attribute(QStringLiteral("cp")).toInt();
    const QDomElement list = e.firstChildElement(QStringLiteral("CA"));
    for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        auto calc = QSharedPointer<omFormResResFieldCalc>::create();
        if (calc->Load(&child))
            calcs.append(calc);
    }
    return true;
}
