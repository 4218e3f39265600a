#include "model/omformsms.h"

omFormSMS::omFormSMS(int id, const QString &name, int objectId)
{
    type = Enums::FormT_SMS;
    this->id = id == -1 ? 1 : id;
    this->name = name;
    this->objectId = objectId;
}

void omFormSMS::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_Object);
}

QJsonObject omFormSMS::ToJsonObject()
{
    return baseJson(BK_Object);
}

void omFormSMS::Load(QDomNode *node)
{
    loadBaseXml(node, BK_Object);
}
