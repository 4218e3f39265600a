#pragma once

#include "model/omform.h"

// E-mail notification form: asks the server to mail a notice about a record of its object.
// The older XML structure has no such forms, so it keeps the base reader.
class omFormEmailNotify : public omForm
{
public:
    // An id of -1 becomes 1.
    omFormEmailNotify(int id, const QString &name, int objectId);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
};
