#pragma once

#include "model/omform.h"

// Result form: totals over the records linked to each record of its object.
class omFormRes : public omForm
{
public:
    // An id of -1 becomes 1.
    omFormRes(int id, const QString &name, int objectId);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
