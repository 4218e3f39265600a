#pragma once

#include <QSet>

// Misbehaviour the stand-in can be told to show, to test how a client copes.
struct standinFaults
{
    // Left out of the first sending of every multi-piece packet.
    QSet<quint16> dropPieces;
    // Lost the first time they arrive: these pieces of every multi-piece packet received.
    QSet<quint16> loseReceivedPieces;
    // Resend requests are noted but not served.
    bool ignoreResendRequests = false;
    // Every datagram, or every TCP frame, goes out twice.
    bool duplicate = false;
    // Each datagram or frame leaves this many milliseconds late.
    int delayMs = 0;
    // No confirmation (110) for received packets.
    bool withholdConfirmations = false;
    // Heartbeats get no answer.
    bool silentHeartbeats = false;
    // Heartbeats are answered this many milliseconds late: the client measures a slow line, and
    // its later tries for a request wait in proportion, while everything else goes at once.
    int heartbeatDelayMs = 0;
    // Share of datagrams, both received and sent, lost at random (0 to 100).
    int dropPercent = 0;
};
