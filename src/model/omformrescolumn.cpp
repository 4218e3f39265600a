#include "model/omformrescolumn.h"

#include <QDomElement>

omFormResColumn::omFormResColumn(QObject *parent) : QObject(parent) {}

omFormResColumn::omFormResColumn(const omFormResColumn &other)
    : QObject(), id(other.id), name(other.name), prefix(other.prefix), total(other.total),
      decimals(other.decimals)
{}

omFormResColumn &omFormResColumn::operator=(const omFormResColumn &other)
{
    if (this != &other) {
        id = other.id;
        name = other.name;
        prefix = other.prefix;
        total = other.total;
        decimals = other.decimals;
    }
    return *this;
}

omFormResColumn::~omFormResColumn() = default;

bool omFormResColumn::loadColumnJson(const QJsonObject &json)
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
    total = json.value(QLatin1String("tot")).toInt(Enums::TV_None);
    return true;
}

QJsonObject omFormResColumn::columnJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    if (!prefix.isEmpty())
        json.insert(QLatin1String("pr"), prefix);
    if (decimals != 0)
        json.insert(QLatin1String("dec"), decimals);
    if (total != Enums::TV_None)
        json.insert(QLatin1String("tot"), total);
    return json;
}

bool omFormResColumn::loadColumnXml(const QDomElement &e)
{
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
    total = e.attribute(QStringLiteral("tot")).toInt();
    return true;
}
