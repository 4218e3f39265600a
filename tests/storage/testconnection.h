#pragma once

#include "storage/sqlitecipherdriver.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

// A named connection that is closed and removed when it goes out of scope.
class TestConnection
{
public:
    explicit TestConnection(const QString &file, const QString &password = QString(),
                            const QString &options = QString(),
                            const QString &driver = QStringLiteral("TSQLITE"))
        : m_name(QStringLiteral("test%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_name);
        db.setDatabaseName(file);
        db.setPassword(password);
        db.setConnectOptions(options);
        m_opened = db.open();
    }
    ~TestConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    TestConnection(const TestConnection &) = delete;
    TestConnection &operator=(const TestConnection &) = delete;

    static void registerDriver()
    {
        QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                        new QSqlDriverCreator<SQLiteCipherDriver>);
    }

    bool opened() const { return m_opened; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    bool exec(const QString &sql) const { return QSqlQuery(db()).exec(sql); }

    // First column of the first row, or an invalid value when the statement fails.
    QVariant scalar(const QString &sql) const
    {
        QSqlQuery query(db());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

private:
    static int &counter()
    {
        static int value = 0;
        return value;
    }

    QString m_name;
    bool m_opened = false;
};
