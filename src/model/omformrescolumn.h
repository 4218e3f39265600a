#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QDomElement;

// What a result form's summing columns and final calculations share: an id, a name with its
// prefix, the total under the list and the decimals shown.
class omFormResColumn : public QObject
{
    Q_OBJECT
public:
    // Objects kept in a form's shared lists take no parent: the lists decide their lifetime.
    explicit omFormResColumn(QObject *parent = nullptr);
    // Copies the five shared settings; the QObject part is new (no parent).
    omFormResColumn(const omFormResColumn &other);
    omFormResColumn &operator=(const omFormResColumn &other);
    ~omFormResColumn() override;

    QString PrefixedName() const { return prefix + name; }

    int id = -1;                // "id"
    QString name;               // "n"
    QString prefix;             // "pr"
    int total = Enums::TV_None; // "tot", an Enums::TotalView
    int decimals = 0;           // "dec"

protected:
    // False without "id" or "n" (an "id" before a missing "n" is kept).
    bool loadColumnJson(const QJsonObject &json);
    // "id" and "n", and "pr", "dec" and "tot" when not at their defaults.
    QJsonObject columnJson() const;
    // The same from the attributes of the older XML structure; "tot" that is no number
    // gives 0.
    bool loadColumnXml(const QDomElement &e);
};
