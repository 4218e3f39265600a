#pragma once

#include "model/omformbalfield.h"

// Balance-form filter field standing for an Object field of the main object.
class omFormBalObjField : public omFormBalField
{
public:
    explicit omFormBalObjField(int id);

    void init();

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    // Also takes the older "fini_usr", a field of the logged-in user, as the initial value.
    void Load(QDomNode *node) override;
};
