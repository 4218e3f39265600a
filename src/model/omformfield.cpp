#include "model/omformfield.h"

#include <QDomElement>

omFormField::omFormField(Enums::FormFieldType type) : type(type) {}

omFormField::omFormField(const omFormField &other)
    : QObject(), id(other.id), type(other.type), inList(other.inList), filter(other.filter)
{}

omFormField::~omFormField() = default;

void omFormField::LoadJson(const QJsonObject &) {}

QJsonObject omFormField::ToJsonObject()
{
    return QJsonObject();
}

void omFormField::Load(QDomNode *) {}

QJsonObject omFormField::commonJson(bool withFilter) const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), int(type));
    if (inList)
        json.insert(QLatin1String("l"), 1);
    if (withFilter && filter != Enums::Filter_No)
        json.insert(QLatin1String("f"), filter);
    return json;
}

void omFormField::loadCommonJson(const QJsonObject &json, bool withFilter)
{
    inList = json.contains(QLatin1String("l"));
    if (withFilter && json.contains(QLatin1String("f")))
        filter = json.value(QLatin1String("f")).toInt();
}

void omFormField::loadCommonXml(const QDomElement &e, bool withFilter)
{
    inList = e.hasAttribute(QStringLiteral("l"));
    if (withFilter && e.hasAttribute(QStringLiteral("f")))
        filter = e.attribute(QStringLiteral("f")).toInt();
}

void omFormField::writeFilterValue(QJsonObject &json, const QString &value) const
{
    if (filter != Enums::Filter_No && !value.isEmpty())
        json.insert(QLatin1String("fini"), value);
}

void omFormField::readFilterValue(const QJsonObject &json, QString &value) const
{
    if (filter != Enums::Filter_No && json.contains(QLatin1String("fini")))
        value = json.value(QLatin1String("fini")).toString();
}

void omFormField::readFilterValue(const QDomElement &e, QString &value) const
{
    if (filter != Enums::Filter_No && e.hasAttribute(QStringLiteral("fini")))
        value = e.attribute(QStringLiteral("fini"));
}
