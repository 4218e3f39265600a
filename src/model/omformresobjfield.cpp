#include "model/omformresobjfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omFormResObjField::omFormResObjField(int id) : omFormResField(Enums::FT_Object)
{
    this->id = id;
}

omFormResObjField::omFormResObjField(const omFormResObjField &other)
    : omFormResField(other), filterInitialValue(other.filterInitialValue), gotoId(other.gotoId)
{}

void omFormResObjField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
    if (json.contains(QLatin1String("goto")))
        gotoId = json.value(QLatin1String("goto")).toInt();
    readFilterValue(json, filterInitialValue);
}

QJsonObject omFormResObjField::ToJsonObject()
{
    QJsonObject json = commonJson(true);
    if (gotoId != -1)
        json.insert(QLatin1String("goto"), gotoId);
    writeFilterValue(json, filterInitialValue);
    return json;
}

void omFormResObjField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    loadCommonXml(e, true);
    if (e.hasAttribute(QStringLiteral("goto")))
        gotoId = e.attribute(QStringLiteral("goto")).toInt();
    readFilterValue(e, filterInitialValue);
    if (filter == Enums::Filter_No)
        return;
    const QString user = e.attribute(QStringLiteral("fini_usr"));
    if (!user.isEmpty())
        filterInitialValue = omHelpers::UserReference(user);
}
