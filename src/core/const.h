#pragma once

#include "core/translator.h"

#include <QDate>
#include <QString>

// Program constants.
class Const
{
public:
    static QString Version() { return QStringLiteral("6.1.5"); }
    // Program name and version: window title and message titles.
    static QString AppName()
    {
        return Translator::Tr(QStringLiteral("TirnBase")) + QLatin1Char(' ') + Version();
    }
    static QDate ReleaseDate() { return QDate(2022, 12, 29); }
    // Name of the global settings file and of each project's settings file.
    static QString INIFile() { return QStringLiteral("Tirn6_1.ini"); }
    // What a project's folder keeps of the local copies of its attached files kept elsewhere:
    // a state of this computer, never packed into an archive.
    static QString CopiesFile() { return QStringLiteral("Tirn6_1.copies"); }
};
