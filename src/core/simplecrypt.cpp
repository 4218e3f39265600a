#include "core/simplecrypt.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QtEndian>
#include <QtGlobal>

SimpleCrypt::SimpleCrypt(quint64 key) : m_key(key)
{
    splitKey();
}

quint64 SimpleCrypt::DefaultKey()
{
    return Q_UINT64_C(0x3a9f5c2e71b4d806);
}

quint64 SimpleCrypt::KeyFromSettings(const QString &iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    const QString stored = ini.value(QStringLiteral("CipherKey")).toString().trimmed();
    // Decimal unless 0x-prefixed: a leading zero does not make the number octal.
    const bool hex = stored.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    bool ok = false;
    const quint64 key = hex ? stored.mid(2).toULongLong(&ok, 16) : stored.toULongLong(&ok, 10);
    return ok ? key : DefaultKey();
}

void SimpleCrypt::splitKey()
{
    m_keyParts.clear();
    m_keyParts.resize(8);
    for (int i = 0; i < 8; ++i)
        m_keyParts[i] = char(quint8(m_key >> (8 * i)));
}

QByteArray SimpleCrypt::decryptToByteArray(QByteArray cypher)
{
    if (m_keyParts.isEmpty()) {
        qWarning("No key set.");
        m_lastError = ErrorNoKeySet;
        return QByteArray();
    }
    if (cypher.size() < 3)
        return QByteArray();
    if (quint8(cypher.at(0)) != 3) {
        m_lastError = ErrorUnknownVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    const quint8 flags = quint8(cypher.at(1));
    QByteArray body = cypher.mid(2);

    // Each byte is chained to the enciphered byte before it, not to the deciphered one.
    char previous = 0;
    for (int pos = 0; pos < body.size(); ++pos) {
        const char enciphered = body.at(pos);
        body[pos] = char(enciphered ^ previous ^ m_keyParts.at(pos % 8));
        previous = enciphered;
    }
    body.remove(0, 1); // the random byte

    bool intact = true;
    if (flags & CryptoFlagChecksum) {
        if (body.size() < 2) {
            intact = false;
        } else {
            const quint16 stored = qFromBigEndian<quint16>(body.constData());
            body.remove(0, 2);
            intact = stored == qChecksum(body.constData(), uint(body.size()));
        }
    } else if (flags & CryptoFlagHash) {
        if (body.size() < 20) {
            intact = false;
        } else {
            const QByteArray stored = body.left(20);
            body.remove(0, 20);
            intact = stored == QCryptographicHash::hash(body, QCryptographicHash::Sha1);
        }
    }
    if (!intact) {
        m_lastError = ErrorIntegrityFailed;
        return QByteArray();
    }

    if (flags & CryptoFlagCompression)
        body = qUncompress(body);

    m_lastError = ErrorNoError;
    return body;
}

QString SimpleCrypt::decryptToString(const QString &cyphertext)
{
    return QString::fromUtf8(decryptToByteArray(QByteArray::fromBase64(cyphertext.toUtf8())));
}
