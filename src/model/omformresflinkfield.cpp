#include "model/omformresflinkfield.h"

omFormResFLinkField::omFormResFLinkField(int id) : omFormResField(Enums::FT_FieldLink)
{
    this->id = id;
}

omFormResFLinkField::omFormResFLinkField(const omFormResFLinkField &other)
    : omFormResField(other), innerField(omFormResField::Copy(other.innerField.data()))
{}

omFormResFLinkField::~omFormResFLinkField() = default;

void omFormResFLinkField::LoadJson(const QJsonObject &json)
{
    if (!innerField)
        return;
    innerField->LoadJson(json);
    takeInnerSettings();
}

QJsonObject omFormResFLinkField::ToJsonObject()
{
    if (!innerField)
        return QJsonObject();
    takeInnerSettings();
    QJsonObject json = innerField->ToJsonObject();
    json.insert(QLatin1String("t"), int(Enums::FT_FieldLink));
    json.insert(QLatin1String("it"), int(innerField->type));
    return json;
}

void omFormResFLinkField::Load(QDomNode *node)
{
    if (!innerField)
        return;
    innerField->Load(node);
    takeInnerSettings();
}

void omFormResFLinkField::SetInnerField(omFormResField *inner)
{
    const bool listed = innerField ? innerField->inList : false;
    const int placement = innerField ? innerField->filter : int(Enums::Filter_No);
    if (inner != innerField.data())
        innerField.reset(inner);
    if (!innerField)
        return;
    inList = innerField->inList = listed;
    filter = innerField->filter = placement;
}

void omFormResFLinkField::takeInnerSettings()
{
    inList = innerField->inList;
    filter = innerField->filter;
}
