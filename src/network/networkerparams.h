#pragma once

#include "core/simplecrypt.h"
#include "network/dtlsassociation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the network worker takes from the program's settings when it is built, and the
// intervals of its waits. The worker has no window of its own, so whoever builds it copies
// these values in; tests shorten the intervals.
struct netWorkerParams
{
    // The pre-shared key of the DTLS associations: the global settings file may name another
    // one under "PreSharedKey", enciphered with the program's string cipher (the deciphered
    // text is the key in hexadecimal); otherwise, or when it does not decipher, the default.
    static QByteArray PreSharedKeyFromSettings(const QString &iniPath);
    // The two relay addresses built into the program, enciphered with the default cipher key.
    static QStringList StoredRelayAddresses();

    bool log = false;
    // "inet": the Manager is not looked for on the local network.
    bool skipLan = false;
    // "tcp": the search gives up at once.
    bool tcp = false;
    // Read-buffer size of the TCP sockets; 0 is unlimited.
    int buffer = 0;
    quint16 relayUdpPort = 91;
    quint16 pieceSize = 1000;
    QByteArray preSharedKey = DtlsAssociation::DefaultPreSharedKey();
    quint64 cipherKey = SimpleCrypt::DefaultKey();
    // Enciphered; deciphered each time they are used.
    QStringList relayAddresses = StoredRelayAddresses();

    // Hello, direct search and the association to the relay's forwarding port.
    int relayWaitMs = 10000;
    int lanTcpWaitMs = 3000;
    int requestWaitMs = 3333;
    int confirmedWaitMs = 10000;
    int lanLoginWaitMs = 1000;
    int relayLoginWaitMs = 20000;
    int loginResendWaitMs = 1000;
    int loginExtensionWaitMs = 2000;
    int tcpRequestWaitMs = 10000;
    int tcpConfirmedWaitMs = 20000;
    int heartbeatMs = 3000;
    int repeatMs = 100;
};
