#include "model/omformlinkflinkfield.h"

omFormLinkFLinkField::omFormLinkFLinkField(int id) : omFormLinkField(Enums::FT_FieldLink)
{
    this->id = id;
}

omFormLinkFLinkField::omFormLinkFLinkField(const omFormLinkFLinkField &other)
    : omFormLinkField(other), innerField(omFormLinkField::Copy(other.innerField))
{}

omFormLinkFLinkField::~omFormLinkFLinkField()
{
    delete innerField;
}

void omFormLinkFLinkField::LoadJson(const QJsonObject &json)
{
    if (!innerField)
        return;
    innerField->LoadJson(json);
    takeInnerSettings();
}

QJsonObject omFormLinkFLinkField::ToJsonObject()
{
    if (!innerField)
        return QJsonObject();
    takeInnerSettings();
    QJsonObject json = innerField->ToJsonObject();
    json.insert(QLatin1String("t"), int(Enums::FT_FieldLink));
    json.insert(QLatin1String("it"), int(innerField->type));
    return json;
}

void omFormLinkFLinkField::Load(QDomNode *node)
{
    if (!innerField)
        return;
    innerField->Load(node);
    takeInnerSettings();
}

void omFormLinkFLinkField::SetInnerField(omFormLinkField *inner)
{
    const bool shown = innerField ? innerField->inList : false;
    const int placement = innerField ? innerField->filter : int(Enums::Filter_No);
    if (inner != innerField) {
        delete innerField;
        innerField = inner;
    }
    if (!innerField)
        return;
    inList = innerField->inList = shown;
    filter = innerField->filter = placement;
}

void omFormLinkFLinkField::takeInnerSettings()
{
    inList = innerField->inList;
    filter = innerField->filter;
}
