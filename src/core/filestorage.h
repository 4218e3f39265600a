#pragma once

#include <QString>

// One place where a project's attached files are kept.
struct fileStorage
{
    QString name;
    // Enums::FileStorage: 1 local drive, 2 cloud disk over WebDAV, 3 FTP; 0 when unreadable.
    int type = 0;
    QString cloudUser;
    QString cloudToken;
    QString cloudFolder;
};
