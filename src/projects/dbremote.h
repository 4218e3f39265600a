#pragma once

#include <QMetaType>
#include <QString>

// A connection to a project that the server serves; its folder bears the name.
struct dbRemote
{
    QString name;
    QString login;
    QString password;
    int port = 0;
};

Q_DECLARE_METATYPE(dbRemote)
