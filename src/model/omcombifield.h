#pragma once

#include "model/omfield.h"

#include <QStringList>

// Combination field (type 21): several values ticked out of a fixed list.
class omCombiField : public omField
{
public:
    omCombiField(int id, const QString &name);
    omCombiField(const omCombiField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QStringList variants;       // "var", joined by ","
    QString filterInitialValue; // "ini"
    bool filterLogic = true;    // "logic": true all ticked values must match, false any
};
