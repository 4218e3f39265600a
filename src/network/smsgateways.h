#pragma once

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>

// The SMS gateways the program knows, by identifier: the order they are offered in, the
// parameter template a user fills in, and the parameter names each gateway accepts.
class smsGatewayTable
{
public:
    // The ten gateways.
    static smsGatewayTable Build();

    // The accepted parameter names of a gateway in the order they were entered; empty for an
    // unknown identifier.
    QStringList AcceptedParams(const QString &id) const;
    // The built-in help text of a gateway, ":/sms/sms/<id>.txt".
    static QString HelpResource(const QString &id);

    QStringList smsGateways;
    QHash<QString, QString> smsGatewayTemplates;
    QMultiHash<QString, QString> smsGatewayParams;
};
