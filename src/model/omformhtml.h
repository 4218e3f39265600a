#pragma once

#include "model/omform.h"

// HTML form: a page written in the designer; it works on no object.
class omFormHtml : public omForm
{
public:
    // An id of -1 becomes 1.
    omFormHtml(int id, const QString &name);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
