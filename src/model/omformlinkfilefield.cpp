#include "model/omformlinkfilefield.h"

#include <QDomElement>

omFormLinkFileField::omFormLinkFileField(int id) : omFormLinkField(Enums::FT_File)
{
    this->id = id;
}

void omFormLinkFileField::LoadJson(const QJsonObject &json)
{
    loadCommonJson(json, true);
}

QJsonObject omFormLinkFileField::ToJsonObject()
{
    return commonJson(true);
}

void omFormLinkFileField::Load(QDomNode *node)
{
    // File filters came later than the older structure; its "f" is not taken.
    if (node)
        loadCommonXml(node->toElement(), false);
}
