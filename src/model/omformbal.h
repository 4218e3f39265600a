#pragma once

#include "model/omform.h"

#include <QList>
#include <QSharedPointer>

class omFormBalExtraField;
class omFormBalField;
class omFormBalObj;

// Balance form: for each record of its main object, a card of the dated operations kept in
// its balance objects with a running balance. Copies share the extra columns, balance
// objects and filter fields: a child lives as long as the last form holding it.
class omFormBal : public omForm
{
public:
    omFormBal();
    // An id of -1 becomes 1.
    omFormBal(int id, const QString &name, int objectId);
    omFormBal(const omFormBal &other);
    omFormBal &operator=(const omFormBal &other);
    ~omFormBal() override;

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    // The balance object at the position, or null outside the list.
    omFormBalObj *GetBalObject(int index) const;
    omFormBalExtraField *FindExtraField(int id) const;
    omFormBalField *FindFilterField(int id) const;
    // Whether a balance object takes its operations from the object.
    bool ContainsObjId(int objectId) const;

    QString operationHeader;    // "oh"
    bool operationShown = true; // "ov": the card shows the operation column
    QString dateHeader;         // "dh"
    bool datesAscending = true; // "dsa": oldest operations first
    QString incomeHeader;       // "ih"
    QString expenseHeader;      // "eh"
    QString balanceHeader;      // "bh"
    bool amountsShown = true;   // "bv": income, expense and balance columns
    int nextExtraId = 1;        // "nid" in "FF": id of the next new extra column
    QList<QSharedPointer<omFormBalExtraField>> extraFields; // "FL" in "FF", in card order
    QList<QSharedPointer<omFormBalObj>> balObjects;         // "BOO"
    QList<QSharedPointer<omFormBalField>> filterFields;     // "FIF"

private:
    void copyOwn(const omFormBal &other);
};
