#pragma once

#include <QtGlobal>

// The code of a heartbeat packet, over UDP and TCP alike.
constexpr qint8 HeartbeatCode = 112;

// Both packet records carry the same header fields; copies between them take all eight bytes.
template <typename To, typename From> void CopyPacketFields(To &to, const From &from)
{
    for (int i = 0; i < 3; ++i)
        to.Magic[i] = from.Magic[i];
    to.Code = from.Code;
    to.Subcode = from.Subcode;
    to.Reserved = from.Reserved;
    to.Number = from.Number;
    to.Id = from.Id;
    to.Payload = from.Payload;
}
