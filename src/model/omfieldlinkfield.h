#pragma once

#include "model/omfield.h"

// Link to field (type 26): shows a field of the record that one of this record's Object
// fields points to; no database column.
class omFieldLinkField : public omField
{
public:
    omFieldLinkField(int id, const QString &name);
    omFieldLinkField(const omFieldLinkField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int linkFid = -1;   // "olfid": Object field of this object
    int linkedFid = -1; // "fidlo": shown field of the linked object
    QString paramOut;   // "p_out"
};
