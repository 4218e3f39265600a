#pragma once

#include "model/omfield.h"

// File field (type 22): the record's attached files; no members of its own.
class omFileField : public omField
{
public:
    omFileField(int id, const QString &name);
    omFileField(const omFileField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
