#include "network/packetudp.h"

packetUdp::packetUdp(QObject *parent) : QObject(parent) {}

packetUdp::packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
                     QObject *parent)
    : QObject(parent), Code(code), Subcode(subcode), Number(number), Id(id), Payload(payload)
{
}

packetUdp::packetUdp(const packetUdp &other) : QObject()
{
    *this = other;
}

packetUdp &packetUdp::operator=(const packetUdp &other)
{
    Code = other.Code;
    Subcode = other.Subcode;
    Reserved = other.Reserved;
    Number = other.Number;
    Id = other.Id;
    Payload = other.Payload;
    return *this;
}

qint8 packetUdp::EffectiveCode() const
{
    return Code == 106 ? Subcode : Code;
}
