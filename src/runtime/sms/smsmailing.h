#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class omField;
class omObject;
class smsGatewayTable;

// The rules of an SMS mailing that need no window: which gateway records can send, the text
// personalised for one recipient, and a text made safe to store.
class smsMailing
{
public:
    struct gatewayScan
    {
        // Accepted records by record id: column name to value.
        QMap<QString, QHash<QString, QString>> gateways;
        QStringList notInService;
        QStringList withoutParams;
        // An accepted gateway's endpoint is https.
        bool tlsNeeded = false;
    };

    // The fields of a gateway object, found by their translated prefixed names; the password
    // may be a Password field. Null where the object lacks one.
    struct gatewayFields
    {
        const omField *name = nullptr;
        const omField *params = nullptr;
        const omField *password = nullptr;
    };
    static gatewayFields GatewayFields(const omObject *gatewayObject);

    // Reads the records of the gateway object (the answer to request 39).
    static gatewayScan ScanGateways(const QString &answer, const smsGatewayTable &table,
                                    const QString &nameKey, const QString &paramsKey);
    // Every "[name]" of the template replaced by the recipient's value; values are put in as
    // they stand.
    static QString Personalise(const QString &textTemplate, const QMap<QString, QString> &values);
    // A text stored through a request (a result, a personalised message) never carries the
    // separators of that request.
    static QString StorableValue(const QString &text);
};
