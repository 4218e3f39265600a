#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>

// The SMS gateways the program knows, by identifier: the order they are offered in, the
// parameter template a user fills in, the parameter names each gateway accepts, where a
// request goes and under which names the phone, the text, the password and a signature
// travel in it.
class smsGatewayTable
{
public:
    // The ten gateways. addresses replaces the built-in endpoint of a gateway by identifier;
    // only an http or https address with a host is taken.
    static smsGatewayTable Build(const QHash<QString, QString> &addresses = {});

    // The accepted parameter names of a gateway in the order they were entered; empty for an
    // unknown identifier.
    QStringList AcceptedParams(const QString &id) const;
    // The built-in help text of a gateway, ":/sms/sms/<id>.txt".
    static QString HelpResource(const QString &id);
    // Whether an endpoint may replace a built-in one.
    static bool UsableAddress(const QString &address);

    QStringList smsGateways;
    QHash<QString, QString> smsGatewayTemplates;
    // For the GET gateways a prefix the joined pairs follow directly; for the JSON POST
    // gateway the whole address.
    QHash<QString, QString> smsGatewayUrls;
    QMultiHash<QString, QString> smsGatewayParams;
    QHash<QString, QString> smsGatewayPhoneParams;
    QHash<QString, QString> smsGatewayTextParams;
    QHash<QString, QString> smsGatewaySignParams;
    QHash<QString, QString> smsGatewayPasswordParams;
    // Applied to the message text in this order before it goes into a query.
    QHash<QString, QList<QPair<QString, QString>>> smsGatewayReplaces;
    // How long a client waits for a gateway's reply, in milliseconds.
    int replyTimeout = 60000;
};
