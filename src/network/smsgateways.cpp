#include "network/smsgateways.h"

#include "core/simplecrypt.h"
#include "core/str.h"

#include <QUrl>

#include <algorithm>

namespace {
// The endpoints, enciphered with the program's cipher.
const QList<QPair<QString, const char *>> &gatewayEndpoints()
{
    static const QList<QPair<QString, const char *>> endpoints{
        {Str::GW_SMSRU(), "AwLNJPDps5t0PQH2bW8sA7L6iX65pfiLZzhQ7Gc="},
        {Str::GW_SMSC(),
         "AwJnUhUMVn6R2OQTiIrJ5hoOetdMThk2hs+sGsqVy/8QFXXAAExRK9eF4kiPm8GgSgRkkR1K"},
        {Str::GW_BYTEHAND(), "AwKsprSt998weUWyKTlnUuO7xGi5oO/dJjJX4DlnP1HhqMNo8++ki2c8XeAn"},
        {Str::GW_EPOCHTA(), "AwJY4JKL0fkWX2OUDx9BdMWS7VSUisnlG1M+yB8BQjHdiv8Ij9DOvVEOZto9AXwf"},
        {Str::GW_MAINSMS(), "AwIBRk9WDCTLgr5J0s6BtEUMZ8xWVQ59g8mmUYiY3+0BViPUDRlEa5XIq1ybj8/3Vw=="},
        {Str::GW_SMSASSISTENT(),
         "AwIC50NaACjHjrJF3tqHvlMIfMEUSxYny9y7ENfPkrpAFGaQRk5Pcp3O50nMks/2B1kAq3JwcV2u9Zospw=="},
        {Str::GW_SMSPILOT(), "AwKoav3kvpZ5MAz7YGIhDuGy2G+v8KyFNW4YqTMydFj4pM1nvq70lWApQPZk"},
        {Str::GW_UNISENDER(),
         "AwLrUH1kPhb5sIx74PCumyplDbx7by8X7aWNNu3x8N40IUbuM20wCfim80aBz4e0WQ5pxUxXCjnI1A=="},
        {Str::GW_TARGETSMS(), "AwJDV+nwqoJtJBjvdHY1Gqvlgij777WaaCEJo2I8YVip94I38K/xxSov"},
        {Str::GW_TEXTLOCAL(), "AwJ0Lx0EXnaZ0OwbgJDO+0oEZ8cHGltkmszkVY/RjLVEGjPU"}};
    return endpoints;
}

// One gateway's request names: accepted parameters, then phone, text, password and signature
// parameter names ("" where the gateway has none), then the text replacements.
struct gatewayNames
{
    QString id;
    QStringList accepted;
    QString phone;
    QString text;
    QString password;
    QString sign;
    QList<QPair<QString, QString>> replaces;
};
} // namespace

smsGatewayTable smsGatewayTable::Build(const QHash<QString, QString> &addresses)
{
    smsGatewayTable table;
    table.smsGateways = QStringList{
        Str::GW_SMSRU(),     Str::GW_BYTEHAND(), Str::GW_SMSPILOT(),     Str::GW_EPOCHTA(),
        Str::GW_SMSC(),      Str::GW_MAINSMS(),  Str::GW_SMSASSISTENT(), Str::GW_UNISENDER(),
        Str::GW_TARGETSMS(), Str::GW_TEXTLOCAL()};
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

    SimpleCrypt cipher(SimpleCrypt::DefaultKey());
    for (const auto &endpoint : gatewayEndpoints()) {
        const QString given = addresses.value(endpoint.first);
        table.smsGatewayUrls.insert(
            endpoint.first, UsableAddress(given)
                                ? given
                                : cipher.decryptToString(QString::fromLatin1(endpoint.second)));
    }

    const QString space = QStringLiteral(" ");
    const QString plus = QStringLiteral("+");
    const QList<gatewayNames> names{
        {Str::GW_BYTEHAND(), {"id", "key", "from"}, "to", "text", "", "", {}},
        {Str::GW_SMSRU(),
         {"api_id", "login", "from", "translit", "test"},
         "to",
         "text",
         "password",
         "",
         {{space, plus}, {":", "%3A"}, {"/", "%2F"}}},
        {Str::GW_SMSC(),
         {"login", "sender", "translit"},
         "phones",
         "mes",
         "psw",
         "",
         {{space, "%20"}}},
        {Str::GW_SMSASSISTENT(),
         {"user", "sender"},
         "recipient",
         "message",
         "password",
         "",
         {{space, "%20"}, {plus, QString::fromLatin1(QUrl::toPercentEncoding(plus))}}},
        {Str::GW_EPOCHTA(),
         {"key", "sender", "test", "datetime", "sms_lifetime", "privatekey"},
         "phone",
         "text",
         "",
         "sum",
         {{space, "%20"}}},
        {Str::GW_MAINSMS(),
         {"sender", "test", "project", "privatekey"},
         "recipients",
         "message",
         "",
         "sign",
         {}},
        {Str::GW_SMSPILOT(), {"apikey", "from", "test"}, "to", "send", "", "", {}},
        {Str::GW_UNISENDER(), {"api_key", "sender"}, "phone", "text", "", "", {}},
        {Str::GW_TARGETSMS(), {"sadr", "user"}, "dadr", "text", "pwd", "", {}},
        {Str::GW_TEXTLOCAL(), {"apiKey", "sender", "test"}, "numbers", "message", "", "", {}}};
    for (const gatewayNames &gateway : names) {
        for (const QString &name : gateway.accepted)
            table.smsGatewayParams.insert(gateway.id, name);
        table.smsGatewayPhoneParams.insert(gateway.id, gateway.phone);
        table.smsGatewayTextParams.insert(gateway.id, gateway.text);
        if (!gateway.password.isEmpty())
            table.smsGatewayPasswordParams.insert(gateway.id, gateway.password);
        if (!gateway.sign.isEmpty())
            table.smsGatewaySignParams.insert(gateway.id, gateway.sign);
        if (!gateway.replaces.isEmpty())
            table.smsGatewayReplaces.insert(gateway.id, gateway.replaces);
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

bool smsGatewayTable::UsableAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}
