#pragma once

#include "network/packetudp.h"

#include <QList>

// What the stand-in Manager remembers of one logged-in client, whatever the transport.
struct standinClient
{
    quint8 id = 0;
    // Logged in through the relay's forwarding port.
    bool relayed = false;
    // The last request served and what it was answered with: a repeated request gets the
    // same answer again instead of running twice.
    bool hasLast = false;
    qint8 lastCode = 0;
    quint8 lastNumber = 0;
    QList<packetUdp> lastAnswers;
    bool gone = false;
};
