#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of a Composite field; with a child object, the column's text is built
// from that object's records by the two formulas.
class omFormLinkCompositeField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkCompositeField(int id);
    omFormLinkCompositeField(const omFormLinkCompositeField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int childObjectId = -1;    // "c_oid": -1 none, the formulas are not used
    QString listFormula;       // "fla": applied to each child record
    QString additionalFormula; // "post_fla": applied to the result
};
