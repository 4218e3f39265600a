#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

class standinDtlsServer;
class standinManager;

// A stand-in for the relay on loopback: its hello port answers where the Manager is, and its
// forwarding port carries wrapped packets to and from the stand-in Manager.
class standinRelay : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultLifetimeMs = 120000;

    standinRelay(standinManager *manager, const QByteArray &preSharedKey,
                 QObject *parent = nullptr);
    ~standinRelay() override;

    bool Start();
    void Stop();
    quint16 HelloPort() const;
    quint16 ForwardPort() const;

    // The Manager's addresses on its local network, as the answer lists them.
    void SetLanAddresses(const QStringList &ipv4, const QList<QHostAddress> &others);
    // Keys that replace those of the answer; a null value leaves the key out.
    void SetAnswerChanges(const QJsonObject &changes) { m_changes = changes; }
    void SetLifetime(int ms);

    QJsonObject Answer() const;
    QList<QJsonObject> Hellos() const { return m_hellos; }

signals:
    void Stopped();

private:
    void helloReceived(const QString &peer, const QByteArray &datagram);

    standinManager *m_manager;
    standinDtlsServer *m_hello;
    standinDtlsServer *m_forward;
    QTimer m_lifetime;
    QStringList m_ipv4{QStringLiteral("127.0.0.1")};
    QList<QHostAddress> m_others;
    QJsonObject m_changes;
    QList<QJsonObject> m_hellos;
};
