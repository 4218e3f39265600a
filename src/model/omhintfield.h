#pragma once

#include "model/omfield.h"

// Hint field (type 29): a text made for each record from its values; no database column.
class omHintField : public omField
{
public:
    omHintField(int id, const QString &name);
    // Carries only what the structure file keeps of a hint: group, tooltip, same line and
    // filter start from their defaults.
    omHintField(const omHintField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString formula; // "fla": bracketed references stand for the record's values
};
