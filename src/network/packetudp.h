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

    // A packet the relay forwards from the Manager carries the Manager's code as subcode.
    qint8 EffectiveCode() const;

    qint8 Code = 0;
    qint8 Subcode = 0;
    quint8 Reserved = 0;
    quint8 Number = 0;
    quint8 Id = 0;
    QByteArray Payload;
};

Q_DECLARE_METATYPE(packetUdp)
