#include "model/omformlinkperiodfield.h"

#include <QDomElement>

omFormLinkPeriodField::omFormLinkPeriodField(int id) : omFormLinkField(Enums::FT_Period)
{
    this->id = id;
}

void omFormLinkPeriodField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, false);
}

QJsonObject omFormLinkPeriodField::ToJsonObject()
{
    return commonJson(false);
}

void omFormLinkPeriodField::Load(QDomNode *node)
{
    if (node)
        loadCommonXml(node->toElement(), false);
}
