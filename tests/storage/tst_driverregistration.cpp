#include "app/startup.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>

class tst_DriverRegistration : public QObject
{
    Q_OBJECT
private slots:
    void startupRegistersTheDriver();
};

void tst_DriverRegistration::startupRegistersTheDriver()
{
    QVERIFY(!QSqlDatabase::isDriverAvailable(QStringLiteral("TSQLITE")));
    Startup startup;
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("TSQLITE")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"), QStringLiteral("r"));
        QCOMPARE(db.driver()->metaObject()->className(), "SQLiteCipherDriver");
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT upper('ёж')")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ЁЖ"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("r"));
}

QTEST_GUILESS_MAIN(tst_DriverRegistration)
#include "tst_driverregistration.moc"
