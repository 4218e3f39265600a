#pragma once

#include "model/omformrescolumn.h"

#include <QStringList>

class QDomNode;

// A final-calculation column of a result form: a formula over the row's result columns and
// earlier final calculations, named by their prefixed names in brackets.
class omFormResPostCalc : public omFormResColumn
{
    Q_OBJECT
public:
    explicit omFormResPostCalc(QObject *parent = nullptr);
    // Copies all six settings; the QObject part is new (no parent).
    omFormResPostCalc(const omFormResPostCalc &other);
    omFormResPostCalc &operator=(const omFormResPostCalc &other);
    ~omFormResPostCalc() override;

    // False without "id" or "n".
    bool LoadJson(const QJsonObject &json);
    QJsonObject ToJsonObject() const;
    bool Load(QDomNode *node);

    // The bracketed names of the formula that are no function calls, each once, in order.
    QStringList GetFieldsList() const;

    QString formula; // "fla"
};
