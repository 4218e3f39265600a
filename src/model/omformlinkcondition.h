#pragma once

#include "core/enums.h"

#include <QJsonObject>

class QDomElement;

// One initial filter condition of a number or calculation column: an operator and a whole
// number, written under a pair of keys such as "fini1_t" and "fini1_v".
struct omFormLinkCondition
{
    int op = Enums::Op_None; // an Enums::FormulaOperand; -1 no condition
    int value = 0;

    // Both keys, only when there is an operator or a value.
    void Write(QJsonObject &json, const QString &opKey, const QString &valueKey) const;
    // Both keys when the operator key is present; a missing value reads 0.
    void Read(const QJsonObject &json, const QString &opKey, const QString &valueKey);
    void Read(const QDomElement &e, const QString &opKey, const QString &valueKey);

    bool operator==(const omFormLinkCondition &other) const
    {
        return op == other.op && value == other.value;
    }
};
