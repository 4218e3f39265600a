#pragma once

#include "model/omformrescolumn.h"

#include <QList>
#include <QSharedPointer>

class QDomNode;
class omFormResResFieldCalc;

// A summing column of a result form: the signed sum of its calculations, restricted in time
// by the form's result type through the column's date or period mode. Calculations are held
// in shared ownership: a copy shares them, Copy makes new ones. Its id is unique within the
// form.
class omFormResResField : public omFormResColumn
{
    Q_OBJECT
public:
    explicit omFormResResField(QObject *parent = nullptr);
    // Every member, the calculations shared; the QObject part is new (no parent).
    omFormResResField(const omFormResResField &other);
    omFormResResField &operator=(const omFormResResField &other);
    ~omFormResResField() override;

    // A column without parent with the source's settings and a new copy of each calculation.
    static omFormResResField Copy(const omFormResResField &source);

    // False without "id" or "n"; calculations whose own reader fails are left out.
    bool LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    bool Load(QDomNode *node);

    bool inList = true;                                 // "l": shown in the result list
    QList<QSharedPointer<omFormResResFieldCalc>> calcs; // "CA", the terms of the sum
    int dateType = Enums::CD_All;                       // "cd", an Enums::CalcDateType
    int periodType = Enums::CP_BeforeStart;             // "cp", an Enums::CalcPeriodType

private:
    // The members beyond the shared ones.
    void copyOwn(const omFormResResField &other);
};
