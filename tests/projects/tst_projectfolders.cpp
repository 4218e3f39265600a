#include "core/logger.h"
#include "projects/projectfolders.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
QVariant iniValue(const QString &folder, const QString &key)
{
    QSettings ini(folder + QStringLiteral("/Tirn6_1.ini"), QSettings::IniFormat);
    return ini.value(QStringLiteral("Properties/") + key);
}
} // namespace

class tst_ProjectFolders : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void scan_data();
    void scan();
    void scanFilter_data();
    void scanFilter();
    void existNamesIncludeImportFolder();
    void validNames_data();
    void validNames();
    void createProjectWritesProperties();
    void createRefusesBadNamesAndCleansUp();
    void connectionRoundTrip_data();
    void connectionRoundTrip();
    void renameAndCheck();

private:
    void makeFolder(const QString &name, bool db, const QVariantHash &ini, bool withIni = true);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

void tst_ProjectFolders::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_root = m_dir->path();
}

void tst_ProjectFolders::makeFolder(const QString &name, bool db, const QVariantHash &ini,
                                    bool withIni)
{
    QVERIFY(QDir(m_root).mkpath(name));
    const QString folder = m_root + QLatin1Char('/') + name;
    if (db) {
        QFile file(folder + QStringLiteral("/Tirn6_1.tdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (withIni) {
        QFile file(folder + QStringLiteral("/Tirn6_1.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QSettings settings(folder + QStringLiteral("/Tirn6_1.ini"), QSettings::IniFormat);
        for (auto it = ini.cbegin(); it != ini.cend(); ++it)
            settings.setValue(QStringLiteral("Properties/") + it.key(), it.value());
    }
}

void tst_ProjectFolders::scan_data()
{
    QTest::addColumn<bool>("db");
    QTest::addColumn<bool>("withIni");
    QTest::addColumn<QVariantHash>("ini");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("typeAfter");
    QTest::addColumn<QString>("logged");

    QTest::newRow("database only")
        << true << false << QVariantHash() << true << 1 << QVariant(1) << QString();
    QTest::newRow("neither") << false << false << QVariantHash() << false << 0 << QVariant()
                             << " No INI, no DB";
    QTest::newRow("ini without type, no database")
        << false << true << QVariantHash{{"PageSize", 20}} << false << 0 << QVariant(1)
        << " Has INI, no DB";
    QTest::newRow("single-user") << true << true << QVariantHash{{"Type", 1}} << true << 1
                                 << QVariant(1) << QString();
    QTest::newRow("multi-user") << true << true << QVariantHash{{"Type", 2}} << true << 2
                                << QVariant(2) << QString();
    QTest::newRow("connection without database")
        << false << true << QVariantHash{{"Type", 3}} << true << 3 << QVariant(3) << QString();
    QTest::newRow("type not a number")
        << true << true << QVariantHash{{"Type", "x"}} << true << 0 << QVariant("x") << QString();
}

void tst_ProjectFolders::scan()
{
    QFETCH(bool, db);
    QFETCH(bool, withIni);
    QFETCH(QVariantHash, ini);
    QFETCH(bool, listed);
    QFETCH(int, kind);
    QFETCH(QVariant, typeAfter);
    QFETCH(QString, logged);
    makeFolder(QStringLiteral("Shop"), db, ini, withIni);

    projectFolders folders(m_root);
    QStringList log;
    const auto entries = folders.Scan(QString(), [&log](const QString &line) { log << line; });
    QCOMPARE(entries.size(), listed ? 1 : 0);
    if (listed) {
        QCOMPARE(entries.first().name, QStringLiteral("Shop"));
        QCOMPARE(entries.first().kind, kind);
    }
    QCOMPARE(iniValue(m_root + QStringLiteral("/Shop"), QStringLiteral("Type")).toString(),
             typeAfter.toString());
    QCOMPARE(log, logged.isEmpty() ? QStringList() : QStringList{logged});
    if (listed && kind != 3) {
        QCOMPARE(folders.Own(QStringLiteral("Shop")).pageSize,
                 ini.value(QStringLiteral("PageSize"), 500).toInt());
        QCOMPARE(folders.Own(QStringLiteral("Shop")).type, kind);
    }
}

void tst_ProjectFolders::scanFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << QString() << QStringList{"alpha", "Beta", "Shop"};
    QTest::newRow("middle letters in other case") << "HO" << QStringList{"Shop"};
    QTest::newRow("no match") << "zz" << QStringList();
}

void tst_ProjectFolders::scanFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    for (const char *name : {"Shop", "alpha", "Beta", "_import"})
        makeFolder(QLatin1String(name), true, {{"Type", 1}});
    projectFolders folders(m_root);
    QStringList listed;
    for (const auto &e : folders.Scan(filter, nullptr))
        listed << e.name;
    QCOMPARE(listed, names);
}

void tst_ProjectFolders::existNamesIncludeImportFolder()
{
    makeFolder(QStringLiteral("_import"), false, {}, false);
    makeFolder(QStringLiteral("Shop"), false, {}, false);
    QCOMPARE(projectFolders(m_root).ExistNames(), (QStringList{"Shop", "_import"}));
}

void tst_ProjectFolders::validNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("plain") << "Shop" << true << true;
    QTest::newRow("with blank inside") << "My shop" << true << true;
    QTest::newRow("non-latin") << QString::fromUtf8("Склад") << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("blanks") << "   " << false << false;
    QTest::newRow("dot") << "." << false << false;
    QTest::newRow("dot dot") << ".." << false << false;
    QTest::newRow("slash") << "a/b" << false << false;
    QTest::newRow("parent path") << "../x" << false << false;
    QTest::newRow("backslash") << "a\\b" << false << false;
    QTest::newRow("tab") << "a\tb" << false << false;
    QTest::newRow("newline") << "a\nb" << false << false;
    // The import work folder is a folder name, but never a project's.
    QTest::newRow("import folder") << "_import" << true << false;
    QTest::newRow("import folder, other case, blanks") << " _Import " << true << false;
    QTest::newRow("longer than the import folder") << "_imports" << true << true;
}

void tst_ProjectFolders::validNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(bool, acceptable);
    QCOMPARE(projectFolders::IsValidName(name), valid);
    QCOMPARE(projectFolders::NameAcceptable(name, {}), acceptable);
}

void tst_ProjectFolders::createProjectWritesProperties()
{
    projectFolders folders(m_root);
    dbOwn base;
    base.name = QStringLiteral("Shop");
    base.type = 2;
    base.pageSize = 300;
    base.autoArchive = 3;
    base.port = 4000;
    QString error;
    QVERIFY(folders.CreateProject(base, &error));
    const QString folder = m_root + QStringLiteral("/Shop");
    QVERIFY(QFile::exists(folder + QStringLiteral("/Tirn6_1.tdb")));
    QCOMPARE(iniValue(folder, "Type").toInt(), 2);
    QCOMPARE(iniValue(folder, "PageSize").toInt(), 300);
    QCOMPARE(iniValue(folder, "AutoArchive").toInt(), 3);
    QCOMPARE(iniValue(folder, "PortT").toInt(), 4000);
    // An existing name is not written over.
    QVERIFY(!folders.CreateProject(base, &error));
}

void tst_ProjectFolders::createRefusesBadNamesAndCleansUp()
{
    projectFolders folders(QDir(m_root).filePath(QStringLiteral("inner")));
    QVERIFY(QDir(m_root).mkdir(QStringLiteral("inner")));
    QString error;
    dbOwn base;
    for (const char *bad : {"..", ".", "", "a/b", "_import"}) {
        base.name = QLatin1String(bad);
        QVERIFY2(!folders.CreateProject(base, &error), bad);
        QVERIFY2(!folders.CreateConnection(dbRemote{base.name, "anna", "", 0}, &error), bad);
    }
    QVERIFY(!QFile::exists(folders.Root() + QStringLiteral("/_import")));
    QVERIFY(!QFile::exists(m_root + QStringLiteral("/Tirn6_1.ini")));
    QVERIFY(!QFile::exists(m_root + QStringLiteral("/Tirn6_1.tdb")));

    // A folder whose settings file cannot be created (its path is too long, also for root):
    // the folder made for it goes again.
    QString deep = m_root;
    while (deep.size() < 3840) {
        deep += QLatin1Char('/') + QString(qMin(200, 3840 - deep.size() - 1), QLatin1Char('d'));
        QVERIFY(QDir().mkdir(deep));
    }
    base.name = QString(4090 - deep.size() - 1, QLatin1Char('s'));
    projectFolders deepFolders(deep);
    QVERIFY(!deepFolders.CreateProject(base, &error));
    QCOMPARE(error, QStringLiteral("Error writing to configuration file"));
    QVERIFY(QDir(deep).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    dbRemote conn;
    conn.name = base.name;
    QVERIFY(!deepFolders.CreateConnection(conn, &error));
    QVERIFY(QDir(deep).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void tst_ProjectFolders::connectionRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("empty") << QString() << QByteArray(4, '\0');
    QTest::newRow("with blanks") << " pass word " << QByteArray();
    QTest::newRow("non-latin") << QString::fromUtf8("пароль") << QByteArray();
}

void tst_ProjectFolders::connectionRoundTrip()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, stored);
    projectFolders folders(m_root);
    dbRemote conn{QStringLiteral("Remote"), QStringLiteral("anna"), password, 4000};
    QString error;
    QVERIFY(folders.CreateConnection(conn, &error));
    const QString folder = m_root + QStringLiteral("/Remote");
    QCOMPARE(iniValue(folder, "Type").toInt(), 3);
    QCOMPARE(iniValue(folder, "Name").toString(), QStringLiteral("Remote"));
    QCOMPARE(iniValue(folder, "Login").toString(), QStringLiteral("anna"));
    QCOMPARE(iniValue(folder, "PortT").toInt(), 4000);
    const QByteArray dw = iniValue(folder, "Dw").toByteArray();
    if (!stored.isEmpty())
        QCOMPARE(dw, stored);
    QCOMPARE(QString::fromUtf8(qUncompress(dw)), password);
    QCOMPARE(QFile::permissions(folder + QStringLiteral("/Tirn6_1.ini")),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);

    folders.Scan(QString(), nullptr);
    const dbRemote read = folders.Remote(QStringLiteral("Remote"));
    QCOMPARE(read.login, conn.login);
    QCOMPARE(read.password, password);
    QCOMPARE(read.port, 4000);

    // An edit keeps the type and stays owner-only.
    conn.login = QStringLiteral("bob");
    QVERIFY(folders.WriteConnection(QStringLiteral("Remote"), conn, false));
    QCOMPARE(iniValue(folder, "Type").toInt(), 3);
    QCOMPARE(iniValue(folder, "Login").toString(), QStringLiteral("bob"));
    QCOMPARE(QFile::permissions(folder + QStringLiteral("/Tirn6_1.ini")) &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    // A stored value of zero length reads as an empty password.
    QCOMPARE(projectFolders::UncompressPassword(QByteArray()), QString());
}

void tst_ProjectFolders::renameAndCheck()
{
    projectFolders folders(m_root);
    dbOwn base{QStringLiteral("Shop"), 500, 1, 1, 0};
    QString error;
    QVERIFY(folders.CreateProject(base, &error));
    folders.Scan(QString(), nullptr);
    QVERIFY(folders.CheckSettingsWritten(QStringLiteral("Shop")));
    QVERIFY(folders.Rename(QStringLiteral("Shop"), QStringLiteral("shop")));
    QVERIFY(QDir(m_root + QStringLiteral("/shop")).exists());
    QVERIFY(!folders.Rename(QStringLiteral("shop"), QStringLiteral("..")));
    QVERIFY(!folders.Rename(QStringLiteral("shop"), QStringLiteral("_import")));
    QVERIFY(QDir(m_root + QStringLiteral("/shop")).exists());
    QVERIFY(!folders.CheckSettingsWritten(QStringLiteral("Nowhere")));
    QVERIFY(!folders.CheckSettingsWritten(QString()));
}

QTEST_GUILESS_MAIN(tst_ProjectFolders)
#include "tst_projectfolders.moc"
