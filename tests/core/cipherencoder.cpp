#include "cipherencoder.h"

#include "core/simplecrypt.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

QByteArray CipherEncoder::Encrypt(quint64 key, const QByteArray &plain, int flags)
{
    QByteArray payload = (flags & SimpleCrypt::CryptoFlagCompression) ? qCompress(plain, 9) : plain;
    QByteArray integrity;
    if (flags & SimpleCrypt::CryptoFlagChecksum) {
        integrity.resize(2);
        qToBigEndian<quint16>(qChecksum(payload.constData(), uint(payload.size())),
                              integrity.data());
    } else if (flags & SimpleCrypt::CryptoFlagHash) {
        integrity = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }
    QByteArray body = char(QRandomGenerator::global()->bounded(256)) + integrity + payload;

    char previous = 0;
    for (int pos = 0; pos < body.size(); ++pos) {
        body[pos] = char(body.at(pos) ^ char(quint8(key >> (8 * (pos % 8)))) ^ previous);
        previous = body.at(pos);
    }
    return QByteArray(1, char(3)) + char(flags) + body;
}

QString CipherEncoder::EncryptToString(quint64 key, const QString &plain, int flags)
{
    return QString::fromLatin1(Encrypt(key, plain.toUtf8(), flags).toBase64());
}
