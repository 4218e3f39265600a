#include "network/packetudp.h"

packetUdp::packetUdp(QObject *parent) : QObject(parent) {}

packetUdp::packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 id, const QByteArray &payload,
                     QObject *parent)
    : QObject(parent), code(code), subcode(subcode), number(number), id(id), payload(payload)
{}

packetUdp::packetUdp(const packetUdp &other)
    : QObject(nullptr), code(other.code), subcode(other.subcode), reserved(other.reserved),
      number(other.number), id(other.id), payload(other.payload)
{}

packetUdp &packetUdp::operator=(const packetUdp &other)
{
    code = other.code;
    subcode = other.subcode;
    reserved = other.reserved;
    number = other.number;
    id = other.id;
    payload = other.payload;
    return *this;
}
