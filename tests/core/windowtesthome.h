#pragma once

#include "core/logger.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "storage/sqlitecipherdriver.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What the main-window tests of the projects page and of opening projects share: a temporary
// home whose data folder holds an empty trash, the program's helper objects, the encrypting
// driver, and no project folders or global settings left from an earlier test.
class windowTestHome
{
public:
    // From initTestCase; false when the temporary folders could not be made.
    bool setUp()
    {
        if (!m_home.isValid())
            return false;
        qputenv("HOME", QFile::encodeName(m_home.filePath("home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
        if (!QDir().mkpath(m_home.filePath("home")) ||
            !QDir().mkpath(m_home.filePath("data/Trash/files")) ||
            !QDir().mkpath(m_home.filePath("data/Trash/info")))
            return false;
        m_useful = std::make_unique<usefulFunctions>();
        m_logger = std::make_unique<logger>();
        QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                        new QSqlDriverCreator<SQLiteCipherDriver>);
        return true;
    }

    // From init.
    static void clear()
    {
        QDir(projectFixture::root()).removeRecursively();
        QFile::remove(Settings::GetGlobalIniPath());
    }

    // From cleanup.
    static void closeDatabase() { QSqlDatabase::removeDatabase(QStringLiteral("db")); }

    // A path inside the temporary home, such as "data/Trash/files".
    QString filePath(const QString &relative) const { return m_home.filePath(relative); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};
