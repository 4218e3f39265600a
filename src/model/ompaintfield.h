#pragma once

#include "model/omfield.h"

// Paint field (type 23): colours list rows whose record meets the conditions; stores nothing.
class omPaintField : public omField
{
public:
    omPaintField(int id, const QString &name);
    omPaintField(const omPaintField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString color; // "col"
    // The older structure's single condition ("fid", "cond", "val"); the designer turns it
    // into the conditions text after loading. Never written.
    int conditionFid = -1;
    int conditionOperator = Enums::Op_Equal; // an Enums::FormulaOperand
    QString conditionValue;
    QString conditions; // "fla": "[Field]" operator value, joined by ","; all must hold
};
