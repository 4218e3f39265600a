#include "network/tcpsocket.h"

TcpSocket::TcpSocket(const QString &address, QObject *parent) : QTcpSocket(parent), address(address)
{}
