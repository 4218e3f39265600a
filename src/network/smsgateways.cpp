#include "network/smsgateways.h"

#include "core/str.h"

#include <algorithm>

smsGatewayTable smsGatewayTable::Build()
{
    smsGatewayTable table;
    table.smsGateways = QStringList{Str::GW_SMSRU(),        Str::GW_BYTEHAND(),  Str::GW_SMSPILOT(),
                         Str::GW_EPOCHTA(),      Str::GW_SMSC(),      Str::GW_MAINSMS(),
                         Str::GW_SMSASSISTENT(), Str::GW_UNISENDER(), Str::GW_TARGETSMS(),
                         Str::GW_TEXTLOCAL()};
    QHash<QString, QString> &templates = table.smsGatewayTemplates;
    templates.insert(Str::GW_SMSRU(), QStringLiteral("api_id=<api_id>"));
    templates.insert(Str::GW_SMSC(), QStringLiteral("login=<login>"));
    templates.insert(Str::GW_BYTEHAND(), QStringLiteral("id=<id>, key=<key>, from=<signature>"));
    templates.insert(Str::GW_EPOCHTA(),
                     QStringLiteral("key=<key>, sender=<sender>, privatekey=<privatekey>"));
    templates.insert(Str::GW_MAINSMS(),
                     QStringLiteral("project=<project>, sender=<sender>, privatekey=<privatekey>"));
    templates.insert(Str::GW_SMSASSISTENT(), QStringLiteral("user=<user>, sender=<sender>"));
    templates.insert(Str::GW_SMSPILOT(), QStringLiteral("apikey=<apikey>"));
    templates.insert(Str::GW_UNISENDER(), QStringLiteral("api_key=<api_key>, sender=<sender>"));
    templates.insert(Str::GW_TARGETSMS(), QStringLiteral("user=<user>, sadr=<sadr>"));
    templates.insert(Str::GW_TEXTLOCAL(), QStringLiteral("apiKey=<apiKey>, sender=<sender>"));

    const QList<QPair<QString, QStringList>> accepted{
        {Str::GW_BYTEHAND(), {"id", "key", "from"}},
        {Str::GW_SMSRU(), {"api_id", "login", "from", "translit", "test"}},
        {Str::GW_SMSC(), {"login", "sender", "translit"}},
        {Str::GW_SMSASSISTENT(), {"user", "sender"}},
        {Str::GW_EPOCHTA(), {"key", "sender", "test", "datetime", "sms_lifetime", "privatekey"}},
        {Str::GW_MAINSMS(), {"sender", "test", "project", "privatekey"}},
        {Str::GW_SMSPILOT(), {"apikey", "from", "test"}},
        {Str::GW_UNISENDER(), {"api_key", "sender"}},
        {Str::GW_TARGETSMS(), {"sadr", "user"}},
        {Str::GW_TEXTLOCAL(), {"apiKey", "sender", "test"}}};
    for (const auto &gateway : accepted) {
        for (const QString &name : gateway.second)
            table.smsGatewayParams.insert(gateway.first, name);
    }
    return table;
}

QStringList smsGatewayTable::AcceptedParams(const QString &id) const
{
    // A multi-valued hash gives the latest value first.
    QStringList names = smsGatewayParams.values(id);
    std::reverse(names.begin(), names.end());
    return names;
}

QString smsGatewayTable::HelpResource(const QString &id)
{
    return QStringLiteral(":/sms/sms/%1.txt").arg(id);
}
