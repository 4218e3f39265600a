#pragma once

#include "core/logger.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"
#include "projectfixture.h"
#include "projectwindow.h"
#include "storage/sqlitecipherdriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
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

// Tests that drive the real main window, with its dispatcher and engine, over project folders
// made beside the test program.
class windowTest : public QObject
{
protected:
    // Once per test binary: the icons, a data folder of its own (deleted files go to its
    // Trash, never the user's), the useful functions in the locale, the logger and the
    // encrypting driver.
    void setUpOnce(const QLocale &locale = QLocale::c())
    {
        Q_INIT_RESOURCE(tirn);
        QVERIFY(m_data.isValid());
        QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("Trash/files")));
        QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("Trash/info")));
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        m_useful = std::make_unique<usefulFunctions>(nullptr, locale);
        m_logger = std::make_unique<logger>();
        QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                        new QSqlDriverCreator<SQLiteCipherDriver>);
    }

    // The project folders made afresh by makeProject, none of an earlier test left.
    static void remakeProjects(const std::function<void()> &makeProject)
    {
        QDir(projectFixture::root()).removeRecursively();
        makeProject();
    }

    // The project opened in the main window, without the global settings of an earlier test,
    // then the date format set when one is given; false when it does not open.
    bool openWindow(const QString &project, const QString &dateFormat = QString())
    {
        QFile::remove(Settings::GetGlobalIniPath());
        m_window = openProjectWindow(project);
        if (m_window && !dateFormat.isEmpty())
            m_useful->SetDateFormat(dateFormat);
        return m_window != nullptr;
    }

    // Before each test: the project made afresh by makeProject and opened in the main window.
    void openFresh(const QString &project, const std::function<void()> &makeProject)
    {
        remakeProjects(makeProject);
        QVERIFY(openWindow(project));
    }

    void closeWindow()
    {
        if (m_window)
            m_window->closeDialogs();
        // The dialogs just closed go before the window they belong to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
