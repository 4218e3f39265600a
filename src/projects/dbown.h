#pragma once

#include <QMetaType>
#include <QString>

// The properties of a local project; its folder bears the name.
struct dbOwn
{
    QString name;
    int pageSize = 500;
    int autoArchive = 0;
    int type = -1;
    int port = 0;
};

Q_DECLARE_METATYPE(dbOwn)
