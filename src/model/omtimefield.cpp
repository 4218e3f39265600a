#include "model/omtimefield.h"

#include "core/str.h"

#include <QDomElement>

omTimeField::omTimeField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Time;
}

omTimeField::omTimeField(const omTimeField &other)
    : omField(other), view(other.view), minimum(other.minimum), maximum(other.maximum),
      interval(other.interval), list(other.list), initialValue(other.initialValue),
      copyFrom(other.copyFrom)
{}

void omTimeField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("v")))
        view = json.value(QLatin1String("v")).toInt();
    if (json.contains(QLatin1String("min")))
        minimum =
            QTime::fromString(json.value(QLatin1String("min")).toString(), Str::TimeFormatInner());
    if (json.contains(QLatin1String("max")))
        maximum =
            QTime::fromString(json.value(QLatin1String("max")).toString(), Str::TimeFormatInner());
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString().trimmed();
    if (view == Enums2::TimeV_Interval && json.contains(QLatin1String("ivl")))
        interval = json.value(QLatin1String("ivl")).toInt();
    else if (view == Enums2::TimeV_List && json.contains(QLatin1String("list")))
        list = json.value(QLatin1String("list")).toString().split(Str::Comma(), Qt::SkipEmptyParts);
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omTimeField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    json.insert(QLatin1String("v"), view);
    json.insert(QLatin1String("min"), minimum.toString(Str::TimeFormatInner()));
    json.insert(QLatin1String("max"), maximum.toString(Str::TimeFormatInner()));
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    if (view == Enums2::TimeV_Interval)
        json.insert(QLatin1String("ivl"), interval);
    else if (view == Enums2::TimeV_List)
        json.insert(QLatin1String("list"), list.join(Str::Comma()));
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omTimeField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("v")))
        view = e.attribute(QStringLiteral("v")).toInt();
    if (e.hasAttribute(QStringLiteral("min")))
        minimum = QTime::fromString(e.attribute(QStringLiteral("min")), Str::TimeFormatInner());
    if (e.hasAttribute(QStringLiteral("max")))
        maximum = QTime::fromString(e.attribute(QStringLiteral("max")), Str::TimeFormatInner());
    if (view == Enums2::TimeV_Interval && e.hasAttribute(QStringLiteral("ivl")))
        interval = e.attribute(QStringLiteral("ivl")).toInt();
    else if (view == Enums2::TimeV_List && e.hasAttribute(QStringLiteral("list")))
        list = e.attribute(QStringLiteral("list")).split(Str::Comma(), Qt::SkipEmptyParts);
}
