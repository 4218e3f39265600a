// Another process that holds a project database: it takes the exclusive lock, says "held" on
// its output and keeps the lock until its input closes.
#include "storage/sqlitecipherdriver.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("TSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!db.open())
            return 1;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("BEGIN EXCLUSIVE")))
            return 1;
        std::printf("held\n");
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        query.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    return 0;
}
