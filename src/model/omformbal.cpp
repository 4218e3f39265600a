#include "model/omformbal.h"

omFormBal::omFormBal(int id, const QString &name, int objectId)
{
    type = Enums::FormT_Balance;
    this->id = id == -1 ? 1 : id;
    this->name = name;
    this->objectId = objectId;
}

void omFormBal::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_Object | BK_HideRecordCount);
}

QJsonObject omFormBal::ToJsonObject()
{
    return baseJson(BK_Object | BK_HideRecordCount);
}

void omFormBal::Load(QDomNode *node)
{
    loadBaseXml(node, BK_Object | BK_HideRecordCount);
}
