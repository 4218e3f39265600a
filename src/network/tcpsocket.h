#pragma once

#include <QString>
#include <QTcpSocket>

// A TCP socket of the direct search that remembers the address it was made for.
class TcpSocket : public QTcpSocket
{
    Q_OBJECT
public:
    TcpSocket(const QString &address, QObject *parent);

    QString Address() const { return address; }

private:
    QString address;
};
