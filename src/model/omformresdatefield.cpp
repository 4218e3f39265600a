#include "model/omformresdatefield.h"

#include <QDomElement>

omFormResDateField::omFormResDateField(int id) : omFormResField(Enums::FT_Date)
{
    this->id = id;
}

omFormResDateField::omFormResDateField(const omFormResDateField &other) : omFormResField(other) {}

void omFormResDateField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, false);
}

QJsonObject omFormResDateField::ToJsonObject()
{
    return commonJson(false);
}

void omFormResDateField::Load(QDomNode *node)
{
    if (node)
        loadCommonXml(node->toElement(), false);
}
