#pragma once

#include <QJsonObject>
#include <QStringList>

// Where the Manager can be reached, as the relay's answer to a hello says.
class serverInformation
{
public:
    // Takes the keys of the relay's answer; an absent port keeps its value, a port that is
    // no decimal number becomes 0. The IPv4 list always holds the loopback address, once, and
    // is sorted as plain texts.
    void Read(const QJsonObject &answer);

    QStringList ipv4;
    // Further addresses, IPv6 among them; not tried over UDP.
    QStringList others;
    // "LPU"
    quint16 lanTcpPort = 0;
    // "LPT"
    quint16 lanUdpPort = 0;
    // "FP"
    quint16 filePort = 0;
    // "MP": the relay's port that forwards to this Manager.
    quint16 relayPort = 0;
};
