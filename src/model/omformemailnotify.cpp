#include "model/omformemailnotify.h"

omFormEmailNotify::omFormEmailNotify(int id, const QString &name, int objectId)
{
    type = Enums::FormT_EmailNotify;
    this->id = id == -1 ? 1 : id;
    this->name = name;
    this->objectId = objectId;
}

void omFormEmailNotify::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, BK_Object | BK_InMenu);
}

QJsonObject omFormEmailNotify::ToJsonObject()
{
    return baseJson(BK_Object | BK_InMenu);
}
