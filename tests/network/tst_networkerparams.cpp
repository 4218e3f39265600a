#include "cipherencoder.h"
#include "core/simplecrypt.h"
#include "network/networkerparams.h"

#include <QHostAddress>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class tst_NetWorkerParams : public QObject
{
    Q_OBJECT
private slots:
    void preSharedKeyFromSettings_data();
    void preSharedKeyFromSettings();
    void storedRelayAddressesDecipher();
};

void tst_NetWorkerParams::preSharedKeyFromSettings_data()
{
    QTest::addColumn<QString>("cipherKey");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("key");

    const quint64 own = Q_UINT64_C(0x1122334455667788);
    const QByteArray byDefault = DtlsAssociation::DefaultPreSharedKey();
    const auto encipher = [](quint64 key, const char *plain) {
        return CipherEncoder::EncryptToString(key, QString::fromLatin1(plain),
                                              SimpleCrypt::CryptoFlagChecksum);
    };
    QTest::newRow("absent") << QString() << QString() << byDefault;
    QTest::newRow("enciphered with the default cipher key")
        << QString() << encipher(SimpleCrypt::DefaultKey(), "00ff10a2b3c4d5e6")
        << QByteArray::fromHex("00ff10a2b3c4d5e6");
    QTest::newRow("enciphered with the settings' cipher key")
        << QStringLiteral("0x1122334455667788") << encipher(own, "ABCDEF")
        << QByteArray::fromHex("abcdef");
    QTest::newRow("wrong cipher key") << QString() << encipher(own, "abcdef") << byDefault;
    QTest::newRow("stored in clear") << QString() << QStringLiteral("abcdef") << byDefault;
    QTest::newRow("not hexadecimal")
        << QString() << encipher(SimpleCrypt::DefaultKey(), "secret") << byDefault;
    QTest::newRow("empty key") << QString() << encipher(SimpleCrypt::DefaultKey(), "") << byDefault;
}

void tst_NetWorkerParams::preSharedKeyFromSettings()
{
    QFETCH(QString, cipherKey);
    QFETCH(QString, stored);
    QFETCH(QByteArray, key);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Tirn6_1.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        if (!cipherKey.isEmpty())
            settings.setValue(QStringLiteral("CipherKey"), cipherKey);
        if (!stored.isEmpty())
            settings.setValue(QStringLiteral("PreSharedKey"), stored);
    }
    QCOMPARE(netWorkerParams::PreSharedKeyFromSettings(ini), key);
}

void tst_NetWorkerParams::storedRelayAddressesDecipher()
{
    const QStringList stored = netWorkerParams::StoredRelayAddresses();
    QCOMPARE(stored.size(), 2);
    SimpleCrypt cipher(SimpleCrypt::DefaultKey());
    for (const QString &enciphered : stored) {
        QVERIFY(!QHostAddress(cipher.decryptToString(enciphered)).isNull());
        QCOMPARE(cipher.lastError(), int(SimpleCrypt::ErrorNoError));
    }
    QCOMPARE(netWorkerParams().relayAddresses, stored);
}

QTEST_GUILESS_MAIN(tst_NetWorkerParams)
#include "tst_networkerparams.moc"
