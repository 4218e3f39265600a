#include "network/serverinformation.h"

#include "core/str2.h"

#include <QDataStream>
#include <QHostAddress>

namespace {
void readPort(const QJsonObject &answer, const char *key, quint16 *port)
{
    const QString name = QLatin1String(key);
    if (!answer.contains(name))
        return;
    bool ok = false;
    const quint16 value = answer.value(name).toString().toUShort(&ok);
    *port = ok ? value : 0;
}

QByteArray base64(const QJsonObject &answer, const char *key)
{
    return QByteArray::fromBase64(answer.value(QLatin1String(key)).toString().toLatin1());
}
} // namespace

void serverInformation::Read(const QJsonObject &answer)
{
    readPort(answer, "LPU", &lanTcpPort);
    readPort(answer, "LPT", &lanUdpPort);
    readPort(answer, "FP", &filePort);

    ipv4.clear();
    others.clear();
    const QByteArray lan4 = base64(answer, "L4");
    for (int i = 0; i + 4 <= lan4.size(); i += 4)
        ipv4.append(Str2::MakeIP(quint8(lan4.at(i)), quint8(lan4.at(i + 1)), quint8(lan4.at(i + 2)),
                                 quint8(lan4.at(i + 3))));
    ipv4.append(QStringLiteral("127.0.0.1"));
    // One direct attempt per address: a second association to the same address would only
    // compete with the first.
    ipv4.removeDuplicates();
    ipv4.sort(Qt::CaseSensitive);

    QDataStream stream(base64(answer, "L6"));
    stream.setVersion(QDataStream::Qt_5_2);
    while (!stream.atEnd()) {
        QHostAddress address;
        stream >> address;
        if (stream.status() != QDataStream::Ok)
            break;
        if (!address.isNull())
            others.append(address.toString());
    }

    readPort(answer, "MP", &relayPort);
}
