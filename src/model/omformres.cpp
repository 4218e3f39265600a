#include "model/omformres.h"

omFormRes::omFormRes(int id, const QString &name, int objectId)
{
    type = Enums::FormT_Result;
    this->id = id == -1 ? 1 : id;
    this->name = name;
    this->objectId = objectId;
}

void omFormRes::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_Object | BK_HideRecordCount);
}

QJsonObject omFormRes::ToJsonObject()
{
    return baseJson(BK_Object | BK_HideRecordCount);
}

void omFormRes::Load(QDomNode *node)
{
    loadBaseXml(node, BK_Object | BK_HideRecordCount);
}
