#pragma once

#include "network/smsgateways.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Sends one SMS at a time through a gateway of the gateway table and reports exactly one
// result text per attempt through SendResult: a check failure at once, else the gateway's
// reply, a failed transfer or no reply in the table's time.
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

signals:
    void SendResult(QString result);

private slots:
    void replyFinished(QNetworkReply *reply);

private:
    void log(const QString &line) const;

    QNetworkAccessManager *manager;
    // A copy: the hashes are shared, and the client never outlives what it reads.
    const smsGatewayTable table;
    bool logEnabled;
    QString gateway;
    // The reply the next result comes from; any other finishing reply is dropped.
    QPointer<QNetworkReply> pending;
};
