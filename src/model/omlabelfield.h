#pragma once

#include "model/omfield.h"

// Label field (type 20): a caption of the record card and the detail panel; the name is the
// caption text. Stores nothing.
class omLabelField : public omField
{
public:
    omLabelField(int id, const QString &name);
    omLabelField(const omLabelField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString color; // "col": colour name, empty for the default colour
};
