#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class smsGatewayTable;

// The rules of an SMS mailing that need no window: which gateway records can send, the text
// personalised for one recipient, and a result text made safe to store.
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

    // Reads the records of the gateway object (the answer to request 39).
    static gatewayScan ScanGateways(const QString &answer, const smsGatewayTable &table,
                                    const QString &nameKey, const QString &paramsKey);
    // Every "[name]" of the template replaced by the recipient's value; values are put in as
    // they stand.
    static QString Personalise(const QString &textTemplate, const QMap<QString, QString> &values);
    // A result never carries the separators of the request it is stored by.
    static QString StorableResult(const QString &result);
};
