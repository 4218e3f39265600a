#include "model/omformhtml.h"

omFormHtml::omFormHtml(int id, const QString &name)
{
    type = Enums::FormT_Html;
    this->id = id == -1 ? 1 : id;
    this->name = name;
}

void omFormHtml::LoadJson(const QJsonObject &json)
{
    loadBaseJson(json, 0);
}

QJsonObject omFormHtml::ToJsonObject()
{
    return baseJson(0);
}

void omFormHtml::Load(QDomNode *node)
{
    loadBaseXml(node, 0);
}
