#include "network/networkerparams.h"

#include <QSettings>

QByteArray netWorkerParams::PreSharedKeyFromSettings(const QString &iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    const QString stored = ini.value(QStringLiteral("PreSharedKey")).toString().trimmed();
    if (stored.isEmpty())
        return DtlsAssociation::DefaultPreSharedKey();
    SimpleCrypt cipher(SimpleCrypt::KeyFromSettings(iniPath));
    const QByteArray hex = cipher.decryptToString(stored).trimmed().toLatin1();
    const QByteArray key = QByteArray::fromHex(hex);
    // A text that is not all hexadecimal digits deciphered wrongly.
    if (cipher.lastError() != SimpleCrypt::ErrorNoError || key.isEmpty() ||
        key.toHex() != hex.toLower())
        return DtlsAssociation::DefaultPreSharedKey();
    return key;
}

QStringList netWorkerParams::StoredRelayAddresses()
{
    return {QStringLiteral("AwImyL//6IY3PRX/ZSU7"), QStringLiteral("AwLHrPW1osZ3eE+5PH1jEb+1")};
}
