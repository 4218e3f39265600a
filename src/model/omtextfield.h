#pragma once

#include "model/omfield.h"

// Text field (type 4): multi-line text.
class omTextField : public omField
{
public:
    omTextField(int id, const QString &name);
    omTextField(const omTextField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString initialValue; // "def"
    int lineCount = 0;    // "lc": height in lines, 0 automatic
    QString copyFrom;     // "copy"
};
