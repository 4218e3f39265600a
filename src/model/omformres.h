#pragma once

#include "model/omform.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class omFormResField;
class omFormResPostCalc;
class omFormResResField;
class omObject;

// Result form: lists the records of its main object with some of their fields, adds result
// columns that total linked records of other objects and final calculations over those, and
// keeps only the rows that meet its post-condition. Fields, result columns and final
// calculations are held in shared ownership: a copy shares them; Copy makes new fields and
// result columns and shares the final calculations.
class omFormRes : public omForm
{
public:
    omFormRes();
    // An id of -1 becomes 1.
    omFormRes(int id, const QString &name, int objectId);
    omFormRes(const omFormRes &other);
    omFormRes &operator=(const omFormRes &other);
    ~omFormRes() override;

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    static omFormRes Copy(const omFormRes &source);

    omFormResField *FindField(int id) const;
    static QList<omFormResField *> FindFieldsByType(const omFormRes *form,
                                                    Enums::FormFieldType type);
    omFormResResField *FindResultField(int id) const;
    // By the column's prefixed name, exactly.
    omFormResResField *FindResultField(const QString &text) const;
    omFormResPostCalc *FindPostCalc(const QString &text) const;
    // The first of 2, 3, ... that no result column has as its id.
    int getUniqueResFieldId() const;

    // Single conditions "[Name]" operator value of the post-condition; empty when one of
    // them has no operator.
    QStringList GetPostConditionsList() const;
    // Name, operator and value (untrimmed) of one condition; always three texts, all empty
    // without a bracketed name.
    static QStringList GetFieldOperandValue(const QString &condition);
    // Prefixed names of the object's fields, then of the form's result columns and final
    // calculations: the names a new column must not take.
    static QStringList GetExistingFieldNames(const omFormRes *form, const omObject *object);

    QList<QSharedPointer<omFormResField>> fields;       // "FF"
    QList<Enums::BtnType> buttons;                      // "btn": record buttons offered
    QList<int> editTabs;                                // "etabs": detail tabs shown, 1 to 8
    int nextResFieldId = 1;                             // "nrfid" in "RF"
    QList<QSharedPointer<omFormResResField>> resFields; // "RL" in "RF", in display order
    int resultType = Enums::FRT_Total;                  // "rt" in "RF", an Enums::FormResultType
    QString postCondition;                              // "pcf" in "RF"
    QList<QSharedPointer<omFormResPostCalc>> postCalcs; // "PC", in evaluation order

private:
    void copyOwn(const omFormRes &other);
    // Gives a column that repeats an earlier column's id a free one; a next id stored as 1
    // then follows the highest id.
    void repairResFieldIds();
    // A new column takes the next id, so it must lie above every id in use.
    void raiseNextResFieldId();
};
