#pragma once

#include "model/omform.h"

// SMS-mailing form: sends a message record of its object to the linked recipients.
class omFormSMS : public omForm
{
public:
    // An id of -1 becomes 1.
    omFormSMS(int id, const QString &name, int objectId);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;
};
