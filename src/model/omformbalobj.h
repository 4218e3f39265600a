#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// One balance object of a balance form: an object whose records, linked to the main record,
// are the dated operations of the card.
class omFormBalObj : public QObject
{
    Q_OBJECT
public:
    omFormBalObj();
    // Copies every member, the extra-column map included; the QObject part is new.
    omFormBalObj(const omFormBalObj &other);
    omFormBalObj &operator=(const omFormBalObj &) = delete;

    // False when the element is no usable balance object (no "oid" or no "lfid").
    bool LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    // The same for an element of the older XML structure, which keeps no colour.
    bool Load(QDomNode *node);

    int objectId = -1;         // "oid": the object whose records are operations
    QString color;             // "col": colour of its rows in the card
    int linkFid = -1;          // "lfid": its field linking to the main record
    int dateFid = -1;          // "ofid_d"
    int incomeFid = -1;        // "ofid_i"; a balance object has an income or an expense field
    int expenseFid = -1;       // "ofid_e"
    QHash<int, int> extraFids; // "ofid_ex": extra column id to the field that fills it
};
