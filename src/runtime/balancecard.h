#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class exactSum;
class omField;
class omFormBal;
class omFormBalObj;
class omObject;
class windowHost;

// The card of one main record of a balance form, without widgets: the request items that ask
// for the operations of the form's balance objects, and the rows made from the engine's answer,
// in date order with a running balance. The headers, the decimals and the request items are
// fixed from the form when the card is made.
class balanceCard
{
public:
    struct Row
    {
        QStringList texts;
        QVector<int> alignments;
        QString colour;
    };

    balanceCard(const omFormBal *form, const windowHost *host);

    QStringList Headers() const { return m_headers; }
    int Decimals() const { return m_decimals; }
    // One item per balance object whose records can be read, in the form's order.
    QStringList Items() const { return m_items; }

    // The card request of a main record: object id, "C", the record id and the items.
    static QString Request(int objId, int recId, const QStringList &items);
    // A field request one separator level down, as the card part nests it.
    static QString MoveDown(const QString &request);
    // An amount with the card's decimals; a value that rounds to zero has no minus.
    static QString Amount(double value, int decimals);

    // The rows of a "C" part in display order; none for a part of another shape.
    QVector<Row> Rows(const QString &part) const;

private:
    // A value a balance object's records carry after the date, in request order: the amount
    // (extraId -1) or an extra column's.
    struct valueSlot
    {
        int extraId = -1;
        omField *field = nullptr;
        QString request;
    };
    QList<valueSlot> slotsOf(const omFormBalObj *balance, omObject *source) const;
    QString item(int index, const omFormBalObj *balance, omObject *source) const;
    Row row(int day, int index, const QStringList &values, exactSum *balance) const;

    const omFormBal *m_form;
    const windowHost *m_host;
    QStringList m_headers;
    QStringList m_items;
    // Per balance object, in the form's order: its source object and the values its records
    // carry after the date.
    QList<omObject *> m_sources;
    QList<QList<valueSlot>> m_slots;
    int m_decimals = 0;
    QString m_dateFormat;
};
