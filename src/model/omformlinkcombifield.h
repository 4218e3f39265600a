#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of a Combination field: the initial filter value and how the chosen
// values combine.
class omFormLinkCombiField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkCombiField(int id);
    omFormLinkCombiField(const omFormLinkCombiField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString filterInitialValue; // "fini"; only with a filter
    bool logic = true;          // "logic": true all chosen values (AND), false any (OR)
};
