#pragma once

#include "model/omform.h"

// Balance form: a running balance over the records of its object.
class omFormBal : public omForm
{
public:
    // An id of -1 becomes 1.
    omFormBal(int id, const QString &name, int objectId);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
