#include "runtime/sms/smsmailing.h"

#include "core/str.h"
#include "core/translator.h"
#include "model/omobject.h"
#include "network/smsgateways.h"

namespace {
constexpr int SmsColumnPieces = 2;
} // namespace

smsMailing::gatewayFields smsMailing::GatewayFields(const omObject *gatewayObject)
{
    const auto find = [gatewayObject](const char *name) -> const omField * {
        return gatewayObject ? omObject::FindFieldByPrefixedName(
                                   gatewayObject, Translator::Tr(QString::fromLatin1(name)))
                             : nullptr;
    };
    // translator keys
    return gatewayFields{find("Name"), find("Parameters"), find("Password")};
}

smsMailing::gatewayScan smsMailing::ScanGateways(const QString &answer,
                                                 const smsGatewayTable &table,
                                                 const QString &nameKey, const QString &paramsKey)
{
    gatewayScan scan;
    const QStringList records = answer.split(Str::Sep4(), Qt::SkipEmptyParts);
    for (const QString &record : records) {
        QHash<QString, QString> columns;
        for (const QString &column : record.split(Str::Sep5())) {
            const QStringList pieces = column.split(Str::Sep6());
            if (pieces.size() == SmsColumnPieces)
                columns.insert(pieces.at(0), pieces.at(1));
        }
        const QString id = columns.value(QStringLiteral("f0"));
        const QString name = columns.value(nameKey);
        if (!table.smsGatewayTemplates.contains(name)) {
            scan.notInService << name;
        } else if (columns.value(paramsKey).isEmpty()) {
            scan.withoutParams << name;
        } else {
            scan.gateways.insert(id, columns);
            if (table.smsGatewayUrls.value(name).startsWith(QLatin1String("https")))
                scan.tlsNeeded = true;
        }
    }
    return scan;
}

QString smsMailing::Personalise(const QString &textTemplate, const QMap<QString, QString> &values)
{
    QString text = textTemplate;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    return text;
}

QString smsMailing::StorableValue(const QString &value)
{
    QString text = value;
    // "|||" would keep a pair after one pass.
    while (text.contains(QStringLiteral("||")))
        text.replace(QStringLiteral("||"), QStringLiteral("| |"));
    return text;
}
