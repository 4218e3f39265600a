#pragma once

#include "core/enums.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class QDomNode;

// A final-calculation column of a result form: a formula over the row's result columns and
// earlier final calculations, named by their prefixed names in brackets.
class omFormResPostCalc : public QObject
{
    Q_OBJECT
public:
    // Objects kept in a form's shared lists take no parent: the lists decide their lifetime.
    explicit omFormResPostCalc(QObject *parent = nullptr);
    // Copies all six settings; the QObject part is new (no parent).
    omFormResPostCalc(const omFormResPostCalc &other);
    omFormResPostCalc &operator=(const omFormResPostCalc &other);
    ~omFormResPostCalc() override;

    QString PrefixedName() const { return prefix + name; }

    // False without "id" or "n".
    bool LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    bool Load(QDomNode *node);

    // The bracketed names of the formula that are no function calls, each once, in order.
    QStringList GetFieldsList() const;

    int id = -1;                // "id"
    QString name;               // "n"
    QString prefix;             // "pr"
    int total = Enums::TV_None; // "tot", an Enums::TotalView
    int decimals = 0;           // "dec"
    QString formula;            // "fla"

private:
    void copyMembers(const omFormResPostCalc &other);
};
