#pragma once

#include "model/omform.h"

// SMS-mailing form: sends a message record of its object to the linked recipients and
// records each sending in the link between message and recipient.
class omFormSMS : public omForm
{
public:
    omFormSMS();
    // An id of -1 becomes 1.
    omFormSMS(int id, const QString &name, int objectId);
    omFormSMS(const omFormSMS &other);
    omFormSMS &operator=(const omFormSMS &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    int templateFid = -1;       // "ttf": the message object's field with the text
    int recipientObjectId = -1; // "roid"
    // Fields of the recipient object: stored only together with "roid".
    int phoneFid = -1;   // "rpfid"
    int gatewayFid = -1; // "rgfid": link to the recipient's SMS gateway record
    // Fields of the link object between message and recipient, made by the designer.
    int textFid = -1;   // "textFid"
    int dateFid = -1;   // "dateFid"
    int timeFid = -1;   // "timeFid"
    int resultFid = -1; // "resFid": the gateway's answer
};
