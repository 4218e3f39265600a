#pragma once

#include "model/omformlinkfield.h"

#include <QString>

// List-form column of a Switch field: the variant its filter starts with.
class omFormLinkRadioField : public omFormLinkField
{
    Q_OBJECT
public:
    explicit omFormLinkRadioField(int id);
    omFormLinkRadioField(const omFormLinkRadioField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString filterInitialValue; // "fini"; only with a filter
};
