#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class omField;

// The totals of a form's list: which fields are totalled, the totals list of the page request
// and the totals of the answer as the total cells show them.
class listTotals
{
public:
    struct Item
    {
        int fieldId = -1;
        int decimals = 0;
        // Shown as an extra row of the list rather than in a total cell.
        bool asRow = false;
    };

    // The decimals and the suffix of a Number or Calculation field; 0 and empty for others.
    static int Decimals(const omField *field);
    static QString Suffix(const omField *field);
    // "field id:decimals" of every cell item, then of every row item, joined by "||:".
    static QString Request(const QList<Item> &items);
    // The items in request order: the cells first, then the rows.
    static QList<Item> RequestOrder(const QList<Item> &items);
    // The answer's comma list; an empty answer gives none.
    static QStringList Split(const QString &answer);
    // A total with its decimals; an empty total stays empty, a text that is no number is
    // shown as it came.
    static QString Format(const QString &value, int decimals);
};
