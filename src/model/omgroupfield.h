#pragma once

#include "model/omfield.h"

// Group field (type 31): a frame around the fields whose group is this field's id; its look
// changes by conditions. No database column.
class omGroupField : public omField
{
public:
    omGroupField(int id, const QString &name);
    // Carries what the structure file keeps of a group; tooltip, same line, filter and group
    // start from their defaults.
    omGroupField(const omGroupField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString color;          // "col"
    QString bgCondition;    // "cnd_bg": while it holds, the background takes the colour
    QString blockCondition; // "cnd_bl": while it holds, the controls are disabled
    QString hideCondition;  // "cnd_hd": while it holds, the group is hidden
};
