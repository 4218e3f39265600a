#pragma once

#include "model/omformemailfield.h"

// E-mail notification form field standing for a Time field of the form's object.
class omFormEmailTimeField : public omFormEmailField
{
    Q_OBJECT
public:
    explicit omFormEmailTimeField(int id);
    omFormEmailTimeField(const omFormEmailTimeField &other);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
