#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for a Composite field of the form's object.
class omFormEmailCompositeField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailCompositeField(int id);
    omFormEmailCompositeField(const omFormEmailCompositeField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
