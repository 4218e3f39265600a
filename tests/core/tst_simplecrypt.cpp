#include "cipherencoder.h"
#include "core/simplecrypt.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class tst_SimpleCrypt : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void changedPayloadByteFailsIntegrity_data();
    void changedPayloadByteFailsIntegrity();
    void shortCypherLeavesErrorUnchanged();
    void wrongVersion();
    void noKey();
    void wrongKeyWithoutCheckIsGarbage();
    void keyFromSettings_data();
    void keyFromSettings();

private:
    static constexpr quint64 key = Q_UINT64_C(0x0c2ad4a4acb9f023);
};

void tst_SimpleCrypt::roundTrip_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("plain");
    const QString sql = QStringLiteral("PRAGMA foreign_keys = ON; -- ünïcödé ≥ 1");
    for (int flags = 0; flags < 8; ++flags) {
        QTest::addRow("flags %d", flags) << flags << sql;
        QTest::addRow("flags %d empty", flags) << flags << QString();
    }
    QTest::newRow("long, compressed and hashed") << 5 << QString(5000, QLatin1Char('x'));
}

void tst_SimpleCrypt::roundTrip()
{
    QFETCH(int, flags);
    QFETCH(QString, plain);
    SimpleCrypt crypt(key);
    QCOMPARE(crypt.decryptToString(CipherEncoder::EncryptToString(key, plain, flags)), plain);
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
}

void tst_SimpleCrypt::changedPayloadByteFailsIntegrity_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("checksum") << 2;
    QTest::newRow("hash") << 4;
    QTest::newRow("checksum wins over hash") << 6;
    QTest::newRow("compressed, checksum") << 3;
    QTest::newRow("compressed, hash") << 5;
}

void tst_SimpleCrypt::changedPayloadByteFailsIntegrity()
{
    QFETCH(int, flags);
    const QByteArray cypher = CipherEncoder::Encrypt(key, "SELECT 1 FROM t7", flags);
    SimpleCrypt crypt(key);
    // Every byte after the random one is covered: the integrity bytes and the payload.
    for (int pos = 3; pos < cypher.size(); ++pos) {
        QByteArray changed = cypher;
        changed[pos] = char(changed.at(pos) ^ 0x20);
        QVERIFY2(crypt.decryptToByteArray(changed).isEmpty(), qPrintable(QString::number(pos)));
        QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorIntegrityFailed));
    }
    QCOMPARE(crypt.decryptToByteArray(cypher), QByteArray("SELECT 1 FROM t7"));
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
}

void tst_SimpleCrypt::shortCypherLeavesErrorUnchanged()
{
    SimpleCrypt crypt(key);
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    QVERIFY(crypt.decryptToByteArray(QByteArray("\x02\x00\x00", 3)).isEmpty());
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorUnknownVersion));
    QVERIFY(crypt.decryptToByteArray(QByteArray("\x03\x00", 2)).isEmpty());
    QVERIFY(crypt.decryptToByteArray(QByteArray()).isEmpty());
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorUnknownVersion));
}

void tst_SimpleCrypt::wrongVersion()
{
    QByteArray cypher = CipherEncoder::Encrypt(key, "text", 2);
    cypher[0] = 2;
    SimpleCrypt crypt(key);
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    QVERIFY(crypt.decryptToByteArray(cypher).isEmpty());
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorUnknownVersion));
}

void tst_SimpleCrypt::noKey()
{
    SimpleCrypt crypt;
    const QList<QByteArray> inputs = {QByteArray(), CipherEncoder::Encrypt(key, "text", 0)};
    for (const QByteArray &input : inputs) {
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QVERIFY(crypt.decryptToByteArray(input).isEmpty());
        QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoKeySet));
    }
}

void tst_SimpleCrypt::wrongKeyWithoutCheckIsGarbage()
{
    SimpleCrypt crypt(key + 1);
    const QByteArray result =
        crypt.decryptToByteArray(CipherEncoder::Encrypt(key, "plain text", 0));
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
    QCOMPARE(result.size(), 10);
    QVERIFY(result != "plain text");
}

void tst_SimpleCrypt::keyFromSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<quint64>("expected");
    QTest::newRow("absent") << QString() << SimpleCrypt::DefaultKey();
    QTest::newRow("hexadecimal") << QStringLiteral("0x0c2ad4a4acb9f023") << key;
    QTest::newRow("decimal") << QStringLiteral("12345") << quint64(12345);
    // A leading zero is not octal.
    QTest::newRow("decimal with leading zero") << QStringLiteral("0123") << quint64(123);
    QTest::newRow("leading zero, digits above 7") << QStringLiteral("0089") << quint64(89);
    QTest::newRow("upper-case hexadecimal prefix") << QStringLiteral("0X1f") << quint64(31);
    QTest::newRow("prefix without digits") << QStringLiteral("0x") << SimpleCrypt::DefaultKey();
    QTest::newRow("negative") << QStringLiteral("-1") << SimpleCrypt::DefaultKey();
    QTest::newRow("malformed") << QStringLiteral("key!") << SimpleCrypt::DefaultKey();
}

void tst_SimpleCrypt::keyFromSettings()
{
    QFETCH(QString, stored);
    QFETCH(quint64, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tirn6_1.ini"));
    if (!stored.isEmpty()) {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("CipherKey"), stored);
    }
    QCOMPARE(SimpleCrypt::KeyFromSettings(path), expected);
}

QTEST_GUILESS_MAIN(tst_SimpleCrypt)
#include "tst_simplecrypt.moc"
