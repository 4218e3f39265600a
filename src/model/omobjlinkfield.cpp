#include "model/omobjlinkfield.h"

#include "model/omhelpers.h"

#include <QDomElement>

omObjLinkField::omObjLinkField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_Object;
}

omObjLinkField::omObjLinkField(const omObjLinkField &other)
    : omField(other), objectId(other.objectId), initialValue(other.initialValue),
      backLinkFid(other.backLinkFid), filterInitialValue(other.filterInitialValue),
      innerLink(other.innerLink), paramIn(other.paramIn), paramOut(other.paramOut),
      copyFrom(other.copyFrom)
{}

void omObjLinkField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("oid")))
        objectId = json.value(QLatin1String("oid")).toInt();
    innerLink = json.contains(QLatin1String("in_link"));
    if (json.contains(QLatin1String("def")))
        initialValue = json.value(QLatin1String("def")).toString();
    if (json.contains(QLatin1String("bl_fid")))
        backLinkFid = json.value(QLatin1String("bl_fid")).toInt();
    if (json.contains(QLatin1String("f"))) {
        filter = json.value(QLatin1String("f")).toInt();
        if (json.contains(QLatin1String("ini")))
            filterInitialValue = json.value(QLatin1String("ini")).toString();
        if (json.contains(QLatin1String("p_in")))
            paramIn = json.value(QLatin1String("p_in")).toString();
    }
    if (json.contains(QLatin1String("p_out")))
        paramOut = json.value(QLatin1String("p_out")).toString();
    if (json.contains(QLatin1String("copy")))
        copyFrom = json.value(QLatin1String("copy")).toString();
}

QJsonObject omObjLinkField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine | CK_Filter);
    if (filter != Enums::Filter_No) {
        json.insert(QLatin1String("ini"), filterInitialValue);
        if (!paramIn.isEmpty())
            json.insert(QLatin1String("p_in"), paramIn);
    }
    if (!paramOut.isEmpty())
        json.insert(QLatin1String("p_out"), paramOut);
    if (innerLink)
        json.insert(QLatin1String("in_link"), 1);
    if (objectId != -1) {
        json.insert(QLatin1String("oid"), objectId);
        json.insert(QLatin1String("def"), initialValue);
    }
    if (backLinkFid != -1)
        json.insert(QLatin1String("bl_fid"), backLinkFid);
    if (!copyFrom.isEmpty())
        json.insert(QLatin1String("copy"), copyFrom);
    return json;
}

void omObjLinkField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("oid")))
        objectId = e.attribute(QStringLiteral("oid")).toInt();
    innerLink = e.hasAttribute(QStringLiteral("in_link"));
    if (e.hasAttribute(QStringLiteral("def")))
        initialValue = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("def")));
    if (e.hasAttribute(QStringLiteral("bl_fid")))
        backLinkFid = e.attribute(QStringLiteral("bl_fid")).toInt();
    if (e.hasAttribute(QStringLiteral("f"))) {
        filter = e.attribute(QStringLiteral("f")).toInt();
        if (e.hasAttribute(QStringLiteral("ini")))
            filterInitialValue = omHelpers::DecodedIfBase64(e.attribute(QStringLiteral("ini")));
        if (e.hasAttribute(QStringLiteral("p_in")))
            paramIn = e.attribute(QStringLiteral("p_in"));
    }
    if (e.hasAttribute(QStringLiteral("p_out")))
        paramOut = e.attribute(QStringLiteral("p_out"));
    if (e.hasAttribute(QStringLiteral("copy")))
        copyFrom = e.attribute(QStringLiteral("copy"));
}
