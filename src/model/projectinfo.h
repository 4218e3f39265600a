#pragma once

#include <QString>

// What the program knows about a project besides its folder: its name, the archive it comes
// from or goes to, the program version it was made with and the user's remarks.
class projectInfo
{
public:
    projectInfo() = default;
    projectInfo(QString name, QString path, QString version, QString remarks);

    QString name;
    QString path;
    QString version;
    QString remarks;
};
