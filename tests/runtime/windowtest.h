#pragma once

#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "storage/sqlitecipherdriver.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class avSublist;

// Tests that drive the real main window over a project folder made afresh for each test.
class windowTest : public QObject
{
protected:
    // Once per test binary: the icons, a data folder of its own (deleted files go to its
    // Trash, never the user's), the useful functions, the logger and the encrypting driver.
    void setUpOnce()
    {
        Q_INIT_RESOURCE(tirn);
        QVERIFY(m_data.isValid());
        QDir(m_data.path()).mkpath(QStringLiteral("Trash/files"));
        QDir(m_data.path()).mkpath(QStringLiteral("Trash/info"));
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        m_useful = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
        m_logger = std::make_unique<logger>();
        QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                        new QSqlDriverCreator<SQLiteCipherDriver>);
    }

    // Before each test: the project made afresh by makeProject, without the global settings of
    // an earlier test, opened in the main window.
    void openFresh(const QString &project, const std::function<void()> &makeProject)
    {
        QDir(projectFixture::root()).removeRecursively();
        makeProject();
        QFile::remove(Settings::GetGlobalIniPath());
        m_window = openProjectWindow(project);
        QVERIFY(m_window);
    }

    void closeWindow()
    {
        if (m_window)
            m_window->closeDialogs();
        m_window.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("db"));
    }

    // The first value of a query on the project's database.
    QString value(const QString &sql) const
    {
        QSqlQuery query(*m_window->GetDB(false));
        if (!query.exec(sql) || !query.next())
            return QStringLiteral("<none>");
        return query.value(0).toString();
    }

    // The sub-list of the view that lists the object; null for none.
    template <typename T = avSublist> T *sublist(QWidget *view, int listObjId) const
    {
        const QList<T *> all = view->findChildren<T *>();
        for (T *list : all) {
            if (list->listObjId == listObjId)
                return list;
        }
        return nullptr;
    }

    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_data;
};
