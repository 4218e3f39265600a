#pragma once

#include "network/packetassembler.h"
#include "network/packetudp.h"
#include "standinclient.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTimer>

class standinDtlsServer;
class standinManager;

// One client of a DTLS port of the stand-in: its pieces, confirmations and resends. Through
// the relay's forwarding port the client's packets arrive wrapped (107) and everything sent
// back is wrapped as 106.
class standinSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxResendRequests = 9;

    standinSession(standinManager *manager, standinDtlsServer *server, const QString &peer,
                   bool relayed, QObject *parent = nullptr);

    void Receive(const QByteArray &datagram);
    bool IsGone() const { return m_client.gone; }
    // Logged in and not gone: the client may be sent packets of the Manager's own accord.
    bool IsLoggedIn() const { return m_client.id != 0 && !m_client.gone; }
    // A packet the Manager sends of its own accord, under this client's id.
    void Push(int code, const QByteArray &text);

private:
    void handle(packetUdp packet);
    packetUdp wrap(const packetUdp &packet) const;
    void send(const packetUdp &packet);
    void transmit(const QList<QByteArray> &datagrams, bool firstSending);
    void requestMissing();

    standinManager *m_manager;
    standinDtlsServer *m_server;
    QString m_peer;
    bool m_relayed;
    standinClient m_client;
    packetAssembler m_assembler;
    QTimer m_resendTimer;
    int m_resendRequests = 0;
    quint8 m_timeUnit = 100;
    bool m_hasLastSent = false;
    QSet<QPair<quint8, quint16>> m_lostPieces;
    packetUdp m_lastSent;
};
