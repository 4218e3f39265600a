#pragma once

#include "model/omformresfield.h"

// Shared part of the result-form fields of Number and Calculation fields: a total under the
// column and up to two comparisons the filter starts with.
class omFormResNumericField : public omFormResField
{
    Q_OBJECT
public:
    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int total = Enums::TV_None;       // "tot", an Enums::TotalView
    int filterCond1 = Enums::Op_None; // "fini1_t", an Enums::FormulaOperand; only with a filter
    int filterValue1 = 0;             // "fini1_v"
    int filterCond2 = Enums::Op_None; // "fini2_t"
    int filterValue2 = 0;             // "fini2_v"

protected:
    omFormResNumericField(Enums::FormFieldType type, int id);
    omFormResNumericField(const omFormResNumericField &other);
};
