#pragma once

#include "model/omfield.h"

// Object field (type 10): a link from a record to one record of another object; the stored
// value is the linked record's id.
class omObjLinkField : public omField
{
public:
    omObjLinkField(int id, const QString &name);
    omObjLinkField(const omObjLinkField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int objectId = -1;          // "oid": linked object, -1 not chosen
    QString initialValue;       // "def"
    int backLinkFid = -1;       // "bl_fid": Object field of the linked object linking back
    QString filterInitialValue; // "ini"
    bool innerLink = false;     // "in_link": one of the two links of a link object
    QString paramIn;            // "p_in"
    QString paramOut;           // "p_out"
    QString copyFrom;           // "copy"
};
