#pragma once

#include "runtime/arealistbase.h"

#include <QString>

class omFormBal;

// The left-hand panel of a balance form's view: one page of the main object's records with
// the object's list columns, Hint buttons, picture columns and Paint colours. It is sorted by
// the object's own sort fields only, and reports a selected row without asking for anything:
// the view loads the card of that record.
class avListBal : public areaListBase
{
    Q_OBJECT
public:
    avListBal(windowHost *host, const omFormBal *form, const omObject *mainObject,
              QWidget *parent = nullptr);

    // The object's own sort fields; the headers do not sort.
    QString GetSortStr() const;
    // Fills the page from one "L" part and selects rIdToSel, else the first row; with
    // warnOnNavFail says once that rIdToSel is not on the page.
    void FillData(const QString &part, int rIdToSel, bool warnOnNavFail);
    // A tab icon from the project's pictures named like the form, else the standard one.
    static QString TabIconFile(windowHost *host, const QString &formName);
};
