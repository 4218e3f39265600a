#include "model/omformresnumberfield.h"

omFormResNumberField::omFormResNumberField(int id) : omFormResNumericField(Enums::FT_Number, id) {}

omFormResNumberField::omFormResNumberField(const omFormResNumberField &other)
    : omFormResNumericField(other)
{}

void omFormResNumberField::LoadJson(const QJsonObject &json)
{
    omFormResNumericField::LoadJson(json);
    dropHiddenRowTotal();
}

void omFormResNumberField::Load(QDomNode *node)
{
    omFormResNumericField::Load(node);
    dropHiddenRowTotal();
}

void omFormResNumberField::dropHiddenRowTotal()
{
    if (!inList && total == Enums::TV_Row)
        total = Enums::TV_None;
}
