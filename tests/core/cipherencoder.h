#pragma once

#include <QByteArray>
#include <QString>

// Test-only enciphering counterpart of SimpleCrypt: makes version 3 ciphertexts with the
// given flags (SimpleCrypt::CryptoFlag values), so that deciphering can be tested both ways.
class CipherEncoder
{
public:
    static QByteArray Encrypt(quint64 key, const QByteArray &plain, int flags);
    static QString EncryptToString(quint64 key, const QString &plain, int flags);
};
