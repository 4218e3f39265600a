#pragma once

#include "core/enums2.h"
#include "model/omfield.h"

#include <QStringList>

// Calculation field (type 24): a number, date or time computed from a formula.
class omCalcField : public omField
{
public:
    omCalcField(int id, const QString &name);
    omCalcField(const omCalcField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // The bracketed names the formula refers to, each once, in order of first occurrence;
    // bracketed items holding "(" are function calls and left out.
    QStringList GetFieldsList() const;

    int decimals = 0;                   // "dec", numeric results only
    QString suffix;                     // "suf"
    QString formula;                    // "fla"
    bool showCalculation = false;       // "sc"
    int resultType = Enums2::CR_Number; // "res", an Enums2::CalcResultType
};
