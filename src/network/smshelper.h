#pragma once

#include "network/smsgateways.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractSocket;
class QTimer;

// Sends one SMS at a time through a gateway of the gateway table and reports exactly one
// result text per attempt through SendResult: a check failure at once, else the gateway's
// reply, a failed transfer or no reply in the table's time. Each attempt has a connection of
// its own and is sent once: a gateway that drops the connection after reading the request
// may have sent the message, so the attempt is not repeated and its outcome is told as
// unknown.
class SMSHelper : public QObject
{
    Q_OBJECT
public:
    // What one attempt sends, or why it sends nothing.
    struct outgoing
    {
        // Translated; when set nothing is sent.
        QString failure;
        bool post = false;
        // The whole address: endpoint and query, or the POST address.
        QString address;
        QByteArray body;
        QByteArray serviceKey;
    };

    // log: whether the debug log was on when the client was made.
    SMSHelper(const smsGatewayTable &table, bool log, QObject *parent);

    // gateway: the identifier; params, password: the gateway record's values.
    void TrySend(QString gateway, QString phone, QString text, QString params, QString password);
    // The request of one attempt by the table.
    static outgoing Prepare(const smsGatewayTable &table, const QString &gateway,
                            const QString &phone, const QString &text, const QString &params,
                            const QString &password);
    // The result text of a gateway's reply body; empty where the gateway's codes say nothing.
    QString DecodeGatewayResult(const QString &gateway, const QString &reply) const;
    // Ends the attempt in flight at once with its result: unknown once the request has gone
    // out. Nothing happens when no attempt is in flight.
    void Cancel();
    bool IsSending() const { return !socket.isNull(); }
    // Whether the attempt that reported last had handed its request to the connection: the
    // gateway may have the message. Meaningless for a result reported inside TrySend.
    bool RequestWritten() const { return requestWritten; }

signals:
    void SendResult(QString result);

private:
    void log(const QString &line) const;
    void writeRequest();
    void readAnswer(bool closed);
    void socketFailed();
    void timedOut();
    // Drops the connection and reports the attempt's result.
    void finish(const QString &result);

    // A copy: the hashes are shared, and the client never outlives what it reads.
    const smsGatewayTable table;
    bool logEnabled;
    QString gateway;
    // The connection of the attempt in flight; null when none is.
    QPointer<QAbstractSocket> socket;
    QTimer *timer;
    QByteArray request;
    QByteArray received;
    // The request has been handed to the connection: from here on the gateway may have it.
    bool requestWritten = false;
};
