#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QDomNode;
class omFormResResFieldCalc;

// A summing column of a result form: the signed sum of its calculations, restricted in time
// by the form's result type through the column's date or period mode. Calculations are held
// in shared ownership: a copy shares them, Copy makes new ones.
class omFormResResField : public QObject
{
    Q_OBJECT
public:
    // Objects kept in a form's shared lists take no parent: the lists decide their lifetime.
    explicit omFormResResField(QObject *parent = nullptr);
    // Every member, the calculations shared; the QObject part is new (no parent).
    omFormResResField(const omFormResResField &other);
    omFormResResField &operator=(const omFormResResField &other);
    ~omFormResResField() override;

    // A column without parent with the source's settings and a new copy of each calculation.
    static omFormResResField Copy(const omFormResResField &source);

    QString PrefixedName() const { return prefix + name; }

    // False without "id" or "n"; calculations whose own reader fails are left out.
    bool LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    bool Load(QDomNode *node);

    int id = -1;                                        // "id": unique within the form
    QString name;                                       // "n"
    QString prefix;                                     // "pr"
    bool inList = true;                                 // "l": shown in the result list
    int total = Enums::TV_None;                         // "tot", an Enums::TotalView
    int decimals = 0;                                   // "dec"
    QList<QSharedPointer<omFormResResFieldCalc>> calcs; // "CA", the terms of the sum
    int dateType = Enums::CD_All;                       // "cd", an Enums::CalcDateType
    int periodType = Enums::CP_BeforeStart;             // "cp", an Enums::CalcPeriodType

private:
    void copyMembers(const omFormResResField &other);
};
