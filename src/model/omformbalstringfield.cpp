#include "model/omformbalstringfield.h"

#include <QDomElement>

omFormBalStringField::omFormBalStringField(int id) : omFormBalField(Enums::FT_String)
{
    this->id = id;
    init();
}

void omFormBalStringField::init()
{
    initialFilter.clear();
}

void omFormBalStringField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json);
}

QJsonObject omFormBalStringField::ToJsonObject()
{
    return commonJson();
}

void omFormBalStringField::Load(QDomNode *node)
{
    const QDomElement e = loadCommonXml(node);
    if (!e.isNull())
        loadUserReference(e);
}
