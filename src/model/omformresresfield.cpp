#include "model/omformresresfield.h"

#include "model/omformresresfieldcalc.h"

#include <QDomElement>
#include <QJsonArray>

omFormResResField::omFormResResField(QObject *parent) : omFormResColumn(parent) {}

omFormResResField::omFormResResField(const omFormResResField &other) : omFormResColumn(other)
{
    copyOwn(other);
}

omFormResResField &omFormResResField::operator=(const omFormResResField &other)
{
    if (this != &other) {
        omFormResColumn::operator=(other);
        copyOwn(other);
    }
    return *this;
}

omFormResResField::~omFormResResField() = default;

void omFormResResField::copyOwn(const omFormResResField &other)
{
    inList = other.inList;
    calcs = other.calcs;
    dateType = other.dateType;
    periodType = other.periodType;
}

omFormResResField omFormResResField::Copy(const omFormResResField &source)
{
    omFormResResField result;
    result.omFormResColumn::operator=(source);
    result.inList = source.inList;
    result.dateType = source.dateType;
    result.periodType = source.periodType;
    for (const QSharedPointer<omFormResResFieldCalc> &calc : source.calcs)
        result.calcs.append(QSharedPointer<omFormResResFieldCalc>::create(*calc));
    return result;
}

bool omFormResResField::LoadJson(const QJsonObject &json)
{
    if (!loadColumnJson(json))
        return false;
    inList = json.contains(QLatin1String("l"));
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
    QJsonObject json = columnJson();
    if (inList)
        json.insert(QLatin1String("l"), 1);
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
    if (!loadColumnXml(e))
        return false;
    // Unlike the newer structure, the older one stores the flag as a number.
    inList = !e.hasAttribute(QStringLiteral("l")) || e.attribute(QStringLiteral("l")).toInt() != 0;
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
