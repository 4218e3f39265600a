#pragma once

#include "model/omfield.h"

// Period field (type 25): the time between two dates, in words.
class omPeriodField : public omField
{
public:
    omPeriodField(int id, const QString &name);
    omPeriodField(const omPeriodField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int periodDisplay = Enums::PD_YMD; // "perd", an Enums::PeriodDisplay
    QString firstDate;                 // "df1": Date field id as text, or "~today"
    QString secondDate;                // "df2"
    QString negativeText;              // "neg": shown when the period is negative
};
