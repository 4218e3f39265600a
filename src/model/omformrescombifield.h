#pragma once

#include "model/omformresfield.h"

#include <QString>

// Result-form field of a Combination field: a list column and a filter that may start on items.
class omFormResCombiField : public omFormResField
{
    Q_OBJECT
public:
    explicit omFormResCombiField(int id);
    omFormResCombiField(const omFormResCombiField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString filterInitialValue; // "fini"; only with a filter
};
