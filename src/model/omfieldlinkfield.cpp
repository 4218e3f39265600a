#include "model/omfieldlinkfield.h"

#include <QDomElement>

omFieldLinkField::omFieldLinkField(int id, const QString &name) : omField(id, name)
{
    type = Enums::FT_FieldLink;
}

omFieldLinkField::omFieldLinkField(const omFieldLinkField &other)
    : omField(other), linkFid(other.linkFid), linkedFid(other.linkedFid), paramOut(other.paramOut)
{}

void omFieldLinkField::LoadJson(const QJsonObject &json)
{
    if (json.contains(QLatin1String("olfid")))
        linkFid = json.value(QLatin1String("olfid")).toInt();
    if (json.contains(QLatin1String("fidlo")))
        linkedFid = json.value(QLatin1String("fidlo")).toInt();
    if (json.contains(QLatin1String("p_out")))
        paramOut = json.value(QLatin1String("p_out")).toString();
}

QJsonObject omFieldLinkField::ToJsonObject()
{
    QJsonObject json = commonJson(CK_Group | CK_Tip | CK_SameLine);
    if (linkFid != -1 && linkedFid != -1) {
        json.insert(QLatin1String("olfid"), linkFid);
        json.insert(QLatin1String("fidlo"), linkedFid);
    }
    if (!paramOut.isEmpty())
        json.insert(QLatin1String("p_out"), paramOut);
    return json;
}

void omFieldLinkField::Load(QDomNode *node)
{
    if (!node)
        return;
    const QDomElement e = node->toElement();
    if (e.hasAttribute(QStringLiteral("olfid")))
        linkFid = e.attribute(QStringLiteral("olfid")).toInt();
    if (e.hasAttribute(QStringLiteral("fidlo")))
        linkedFid = e.attribute(QStringLiteral("fidlo")).toInt();
    if (e.hasAttribute(QStringLiteral("p_out")))
        paramOut = e.attribute(QStringLiteral("p_out"));
}
