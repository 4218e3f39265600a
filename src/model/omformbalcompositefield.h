#pragma once

#include "model/omformbalfield.h"

// Balance-form filter field standing for a Composite field of the main object.
class omFormBalCompositeField : public omFormBalField
{
public:
    explicit omFormBalCompositeField(int id);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
