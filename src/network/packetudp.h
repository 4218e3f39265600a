#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>

// One packet of the client/server protocol, as the network worker hands it to the main window.
class packetUdp : public QObject
{
    Q_OBJECT
public:
    explicit packetUdp(QObject *parent = nullptr);
    packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
              QObject *parent = nullptr);
    packetUdp(const packetUdp &other);
    packetUdp &operator=(const packetUdp &other);

    qint8 code = 0;
    // The wrapped code of a packet relayed from the server (code 106).
    qint8 subcode = 0;
    quint8 reserved = 0;
    quint8 number = 0;
    quint8 id = 0;
    QByteArray payload;
};

Q_DECLARE_METATYPE(packetUdp)
