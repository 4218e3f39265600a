#include "model/omformlinkobjfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormLinkObjField::omFormLinkObjField(int id) : omFormLinkField(Enums::FT_Object)
{
    this->id = id;
}

omFormLinkObjField::omFormLinkObjField(const omFormLinkObjField &other)
    : omFormLinkField(other), initialValue(other.initialValue),
      filterInitialValue(other.filterInitialValue), gotoId(other.gotoId),
      filterEmpty(other.filterEmpty)
{}

void omFormLinkObjField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("ini")))
        initialValue = json.value(QLatin1String("ini")).toString();
    if (json.contains(QLatin1String("goto")))
        gotoId = json.value(QLatin1String("goto")).toInt();
    if (filter == Enums::Filter_No)
        return;
    if (json.contains(QLatin1String("fini")))
        filterInitialValue = json.value(QLatin1String("fini")).toString();
    filterEmpty = json.contains(QLatin1String("femp"));
}

QJsonObject omFormLinkObjField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (!initialValue.isEmpty())
        json.insert(QLatin1String("ini"), initialValue);
    if (gotoId != -1)
        json.insert(QLatin1String("goto"), gotoId);
    if (filter == Enums::Filter_No)
        return json;
    if (!filterInitialValue.isEmpty())
        json.insert(QLatin1String("fini"), filterInitialValue);
    if (filterEmpty)
        json.insert(QLatin1String("femp"), true);
    return json;
}

void omFormLinkObjField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (e.hasAttribute(QStringLiteral("ini")))
        initialValue = e.attribute(QStringLiteral("ini"));
    const QString user = e.attribute(QStringLiteral("ini_usr"));
    if (!user.isEmpty())
        initialValue = omHelpers::UserReference(user);
    if (e.hasAttribute(QStringLiteral("goto")))
        gotoId = e.attribute(QStringLiteral("goto")).toInt();
    if (filter == Enums::Filter_No)
        return;
    if (e.hasAttribute(QStringLiteral("fini")))
        filterInitialValue = e.attribute(QStringLiteral("fini"));
    const QString filterUser = e.attribute(QStringLiteral("fini_usr"));
    if (!filterUser.isEmpty())
        filterInitialValue = omHelpers::UserReference(filterUser);
}
