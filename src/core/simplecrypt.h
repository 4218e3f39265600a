#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Deciphers the texts the program keeps enciphered (format version 3 of the SimpleCrypt
// scheme). The program never enciphers anything at run time.
class SimpleCrypt
{
public:
    enum Error {
        ErrorNoError = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2,
        ErrorIntegrityFailed = 3,
    };
    enum CryptoFlag {
        CryptoFlagNone = 0,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04,
    };

    SimpleCrypt() = default;
    explicit SimpleCrypt(quint64 key);

    // The key every stored ciphertext was made with, unless the global settings file names
    // another under "CipherKey" (decimal or 0x-prefixed hexadecimal).
    static quint64 DefaultKey();
    static quint64 KeyFromSettings(const QString &iniPath);

    QByteArray decryptToByteArray(QByteArray cypher);
    QString decryptToString(const QString &cyphertext);

    int lastError() const { return m_lastError; }

private:
    void splitKey();

    quint64 m_key = 0;
    QVector<char> m_keyParts;
    int m_lastError = ErrorNoError;
};
