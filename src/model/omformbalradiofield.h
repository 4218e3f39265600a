#pragma once

#include "model/omformbalfield.h"

// Balance-form filter field standing for a Switch field of the main object.
class omFormBalRadioField : public omFormBalField
{
public:
    explicit omFormBalRadioField(int id);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
