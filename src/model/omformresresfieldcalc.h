#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomNode;

// One term of a result column: the signed sum of a field over the records of a source object
// that link to the listed record and meet the value condition and the date restriction.
class omFormResResFieldCalc : public QObject
{
    Q_OBJECT
public:
    // Calculations kept in a column's shared list take no parent: the list decides their
    // lifetime.
    explicit omFormResResFieldCalc(QObject *parent = nullptr);
    // Copies all six settings; the QObject part is new (no parent).
    omFormResResFieldCalc(const omFormResResFieldCalc &other);
    omFormResResFieldCalc &operator=(const omFormResResFieldCalc &other);
    ~omFormResResFieldCalc() override;

    // False when "oid", "lfid" or "sfid" is missing; the ids before the missing one are
    // already taken over.
    bool LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    bool Load(QDomNode *node);

    // The name inside the last bracket pair of the date field; empty without one.
    QString GetDateField() const;

    int objectId = -1;    // "oid": the source object
    int linkFieldId = -1; // "lfid": its field that links to the main object
    int sumFieldId = -1;  // "sfid": its field that is summed
    bool plus = true;     // "plus": added, otherwise subtracted
    QString condition;    // "cond": "[Field]" operator value, separated by commas
    QString dateField;    // "date_f": "[Field]" or "[Link.Field]" giving the record's date

private:
    void copyMembers(const omFormResResFieldCalc &other);
};
