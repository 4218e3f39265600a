// The automatic backup of a project folder: when it is due and how the newest one is found.
#include "structure/autobackup.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class tst_AutoBackup : public QObject
{
    Q_OBJECT
private slots:
    void due_data();
    void due();
    void newestBackupCountsOnlyThisProjectsDays();
    void archiveIsMadeOnceADay();
};

void tst_AutoBackup::due_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("due");
    QTest::newRow("none") << 0 << 400 << false;
    QTest::newRow("daily, same day") << 1 << 0 << false;
    QTest::newRow("daily, next day") << 1 << 1 << true;
    QTest::newRow("weekly, six days") << 2 << 6 << false;
    QTest::newRow("weekly, seven days") << 2 << 7 << true;
    QTest::newRow("monthly, 29 days") << 3 << 29 << false;
    QTest::newRow("monthly, 30 days") << 3 << 30 << true;
    QTest::newRow("unknown setting") << 9 << 400 << false;
}

void tst_AutoBackup::due()
{
    QFETCH(int, setting);
    QFETCH(int, days);
    QFETCH(bool, due);
    QCOMPARE(autoBackup::Due(setting, days), due);
}

void tst_AutoBackup::newestBackupCountsOnlyThisProjectsDays()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("Project/Shop")));
    QVERIFY(QDir().mkpath(dir.filePath("Backup")));
    const autoBackup backup(dir.filePath("Project"), "Shop");
    QCOMPARE(backup.NewestBackup(), QDate(2000, 1, 1));
    for (const char *name :
         {"Shop_2024-05-01.tbase", "Shop_2024-04-30.tbase", "Shop_Old_2025-01-01.tbase",
          "Shop_2026-13-01.tbase", "Shop_2025-02-02.zip", "Shops_2025-03-03.tbase"}) {
        QFile file(dir.filePath(QStringLiteral("Backup/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(backup.NewestBackup(), QDate(2024, 5, 1));
}

void tst_AutoBackup::archiveIsMadeOnceADay()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("Project/Shop")));
    {
        QSettings ini(dir.filePath("Project/Shop/Tirn6_1.ini"), QSettings::IniFormat);
        ini.setValue("Properties/AutoArchive", 1);
    }
    QFile structure(dir.filePath("Project/Shop/Tirn6_1.tst"));
    QVERIFY(structure.open(QIODevice::WriteOnly));
    structure.write("packed");
    structure.close();
    const QDateTime written = QFileInfo(structure).lastModified();

    autoBackup backup(dir.filePath("Project"), "Shop");
    const QDate today(2026, 3, 3);
    QCOMPARE(backup.Run(today), autoBackup::Made);
    QCOMPARE(backup.ArchivePath(today), dir.filePath("Backup/Shop_2026-03-03.tbase"));
    QVERIFY(QFileInfo::exists(backup.ArchivePath(today)));
    QCOMPARE(backup.Run(today), autoBackup::NotDue);
    // The project's files are archived as they lie.
    QCOMPARE(QFileInfo(structure).lastModified(), written);
    QCOMPARE(QDir(dir.filePath("Backup")).entryList(QDir::Files).size(), 1);
    QCOMPARE(autoBackup(dir.filePath("Project"), "Missing").Run(today), autoBackup::NotDue);
}

QTEST_GUILESS_MAIN(tst_AutoBackup)
#include "tst_autobackup.moc"
