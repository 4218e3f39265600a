#include "model/omformbalobjfield.h"

#include <QDomElement>

omFormBalObjField::omFormBalObjField(int id) : omFormBalField(Enums::FT_Object)
{
    this->id = id;
    init();
}

void omFormBalObjField::init()
{
    initialFilter.clear();
}

void omFormBalObjField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json);
}

QJsonObject omFormBalObjField::ToJsonObject()
{
    return commonJson();
}

void omFormBalObjField::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node);
    if (!e.isNull())
        loadUserReference(e);
}
