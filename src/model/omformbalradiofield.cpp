#include "model/omformbalradiofield.h"

omFormBalRadioField::omFormBalRadioField(int id) : omFormBalField(Enums::FT_Switch)
{
    this->id = id;
    init();
}

void omFormBalRadioField::init()
{
    initialFilter.clear();
}

void omFormBalRadioField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json);
}

QJsonObject omFormBalRadioField::ToJsonObject()
{
    return commonJson();
}

void omFormBalRadioField::Load(QDomNode *node)
{
    loadCommonXml(node);
}
