#pragma once

#include "model/omfield.h"

// SMS message field (type 27): sends one SMS about the record; no database column.
class omSMSField : public omField
{
public:
    omSMSField(int id, const QString &name);
    // The same-line flag is not stored for SMS fields; the copy starts with it off.
    omSMSField(const omSMSField &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString phoneSource;   // "rp": "[Field]" or "[Object.Field]" holding the phone number
    QString gatewaySource; // "rg": Object field choosing the gateway record
    int textFid = -1;      // "ttf"
    int dateFid = -1;      // "dateFid": receives the sending date
    int timeFid = -1;      // "timeFid": receives the sending time
    int resultFid = -1;    // "resFid": receives the sending result
};
