#include "testconnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_SQLiteCipherDriver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void connectOptions_data();
    void connectOptions();
    void readOnlyOpenOfMissingFileFails();
    void emptyPasswordIgnoresKeyOptions_data();
    void emptyPasswordIgnoresKeyOptions();
    void wrongPasswordRefusesEveryUse();
    void keyActions_data();
    void keyActions();
    void nonAsciiPasswordIsUsedWhole();
    void keyActionOnMemoryDatabaseFails();
    void fileFormatMatchesCommandLineTool();
    void closeFinalizesEarlierQueries();
    void earlierQueryWorksAfterReopen();
    void transactions();
    void tablesIndexesAndRecords();
    void handleIsTheConnection();

private:
    QString file(const QString &name = QStringLiteral("test.db")) const
    {
        return m_dir->filePath(name);
    }
    void makeDatabase(const QString &path, const QString &password = QString());
    QString keyState(const QString &path);
    QString runTool(const QString &path, const QString &script, QString *errors = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SQLiteCipherDriver::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_SQLiteCipherDriver::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A database with one table "t" holding one row "kept" and user version 7; encrypted when a
// password is given.
void tst_SQLiteCipherDriver::makeDatabase(const QString &path, const QString &password)
{
    TestConnection c(path, password);
    QVERIFY(c.opened());
    QVERIFY(c.exec(QStringLiteral("CREATE TABLE t (x TEXT)")));
    QVERIFY(c.exec(QStringLiteral("INSERT INTO t VALUES ('kept')")));
    QVERIFY(c.exec(QStringLiteral("PRAGMA user_version = 7")));
}

// "plain" for an unencrypted file, the password that opens it, or "unreadable"; a state is
// only reported when the data of makeDatabase is still there.
QString tst_SQLiteCipherDriver::keyState(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const bool plainHeader = f.read(16) == QByteArray("SQLite format 3\0", 16);
    f.close();
    const QStringList candidates = {QString(), QStringLiteral("secret"), QStringLiteral("old"),
                                    QStringLiteral("new")};
    for (const QString &key : candidates) {
        if (key.isEmpty() != plainHeader)
            continue;
        TestConnection c(path, key);
        if (c.opened() && c.scalar(QStringLiteral("SELECT x FROM t")).toString() == "kept" &&
            c.scalar(QStringLiteral("PRAGMA user_version")).toInt() == 7)
            return key.isEmpty() ? QStringLiteral("plain") : key;
    }
    return QStringLiteral("unreadable");
}

QString tst_SQLiteCipherDriver::runTool(const QString &path, const QString &script, QString *errors)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlcipher"), {path});
    if (!tool.waitForStarted())
        return QStringLiteral("<sqlcipher could not start>");
    tool.write(script.toUtf8());
    tool.closeWriteChannel();
    tool.waitForFinished();
    if (errors)
        *errors = QString::fromUtf8(tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void tst_SQLiteCipherDriver::connectOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("busyTimeout");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("none") << QString() << 5000 << false;
    QTest::newRow("blanks around equals, then read-only")
        << "QSQLITE_BUSY_TIMEOUT = 250 ;QSQLITE_OPEN_READONLY" << 250 << true;
    QTest::newRow("timeout that does not parse") << "QSQLITE_BUSY_TIMEOUT=abc" << 5000 << false;
    QTest::newRow("last timeout that parses wins")
        << "QSQLITE_BUSY_TIMEOUT=100;QSQLITE_BUSY_TIMEOUT=300;QSQLITE_BUSY_TIMEOUT=x" << 300
        << false;
    QTest::newRow("lower case is ignored")
        << "qsqlite_open_readonly;qsqlite_busy_timeout=10" << 5000 << false;
    QTest::newRow("empty parts") << ";;QSQLITE_BUSY_TIMEOUT=70;;" << 70 << false;
    QTest::newRow("unknown and regexp options") << "QSQLITE_ENABLE_REGEXP;FOO=1" << 5000 << false;
}

void tst_SQLiteCipherDriver::connectOptions()
{
    QFETCH(QString, options);
    QFETCH(int, busyTimeout);
    QFETCH(bool, readOnly);
    makeDatabase(file());

    TestConnection c(file(), QString(), options);
    QVERIFY(c.opened());
    QCOMPARE(c.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), busyTimeout);
    QSqlQuery write(c.db());
    QCOMPARE(write.exec(QStringLiteral("INSERT INTO t VALUES ('more')")), !readOnly);
    if (readOnly)
        QVERIFY(write.lastError().databaseText().contains(QLatin1String("readonly")));
    // Regular expressions are never switched on.
    QVERIFY(!c.exec(QStringLiteral("SELECT 'a' REGEXP 'a'")));
}

void tst_SQLiteCipherDriver::readOnlyOpenOfMissingFileFails()
{
    TestConnection c(file(QStringLiteral("missing.db")), QString(),
                     QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(!c.opened());
    QVERIFY(!c.db().isOpen());
    QVERIFY(c.db().isOpenError());
    QCOMPARE(c.db().lastError().driverText(), QStringLiteral("Error opening database"));
    QCOMPARE(c.db().lastError().type(), QSqlError::ConnectionError);
    QVERIFY(!c.db().lastError().databaseText().isEmpty());
    QVERIFY(!QFile::exists(file(QStringLiteral("missing.db"))));
}

void tst_SQLiteCipherDriver::emptyPasswordIgnoresKeyOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("create") << "QSQLITE_CREATE_KEY";
    QTest::newRow("update") << "QSQLITE_UPDATE_KEY=new";
    QTest::newRow("remove") << "QSQLITE_REMOVE_KEY";
}

void tst_SQLiteCipherDriver::emptyPasswordIgnoresKeyOptions()
{
    QFETCH(QString, options);
    makeDatabase(file());
    {
        TestConnection c(file(), QString(), options);
        QVERIFY(c.opened());
    }
    QCOMPARE(keyState(file()), QStringLiteral("plain"));
}

void tst_SQLiteCipherDriver::wrongPasswordRefusesEveryUse()
{
    makeDatabase(file(), QStringLiteral("secret"));
    TestConnection c(file(), QStringLiteral("wrong"));
    QVERIFY(!c.opened());
    QSqlDatabase db = c.db();
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Invalid password"));
    QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
    QVERIFY(db.isOpen());
    QVERIFY(db.isOpenError());
    QVERIFY(!db.transaction());
    QVERIFY(!c.exec(QStringLiteral("SELECT 1")));
    QVERIFY(db.tables().isEmpty());
    QVERIFY(db.record(QStringLiteral("t")).isEmpty());
    QCOMPARE(qvariant_cast<sqlite3 *>(db.driver()->handle()), nullptr);
    // A result made directly on the driver is refused too.
    QSqlQuery direct(db.driver()->createResult());
    QVERIFY(!direct.prepare(QStringLiteral("SELECT 1")));

    db.close();
    QVERIFY(!db.isOpen());
    QVERIFY(!db.isOpenError());
    db.setPassword(QStringLiteral("secret"));
    QVERIFY(db.open());
    QCOMPARE(c.scalar(QStringLiteral("SELECT x FROM t")).toString(), QStringLiteral("kept"));
}

void tst_SQLiteCipherDriver::keyActions_data()
{
    QTest::addColumn<QString>("start"); // "plain", "missing" or the key of the file
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("driverText");
    QTest::addColumn<QString>("after");

    QTest::newRow("password on a plain file")
        << "plain"
        << "secret" << QString() << false << "Invalid password"
        << "plain";
    QTest::newRow("create encrypts a plain file")
        << "plain"
        << "secret"
        << "QSQLITE_CREATE_KEY" << true << QString() << "secret";
    QTest::newRow("create on a file keyed with it")
        << "secret"
        << "secret"
        << "QSQLITE_CREATE_KEY" << true << QString() << "secret";
    QTest::newRow("create on a file keyed otherwise")
        << "old"
        << "secret"
        << "QSQLITE_CREATE_KEY" << false << "Invalid password"
        << "old";
    QTest::newRow("update re-keys") << "old"
                                    << "old"
                                    << "QSQLITE_UPDATE_KEY=new" << true << QString() << "new";
    QTest::newRow("update with an empty key decrypts")
        << "old"
        << "old"
        << "QSQLITE_UPDATE_KEY=" << true << QString() << "plain";
    QTest::newRow("update with a wrong password")
        << "old"
        << "secret"
        << "QSQLITE_UPDATE_KEY=new" << false << "Invalid password"
        << "old";
    QTest::newRow("remove decrypts") << "old"
                                     << "old"
                                     << "QSQLITE_REMOVE_KEY" << true << QString() << "plain";
    QTest::newRow("remove with a wrong password")
        << "old"
        << "new"
        << "QSQLITE_REMOVE_KEY" << false << "Invalid password"
        << "old";
    QTest::newRow("remove, then create: create wins")
        << "plain"
        << "secret"
        << "QSQLITE_REMOVE_KEY;QSQLITE_CREATE_KEY" << true << QString() << "secret";
    QTest::newRow("create, then remove: remove wins")
        << "old"
        << "old"
        << "QSQLITE_CREATE_KEY; QSQLITE_REMOVE_KEY" << true << QString() << "plain";
}

void tst_SQLiteCipherDriver::keyActions()
{
    QFETCH(QString, start);
    QFETCH(QString, password);
    QFETCH(QString, options);
    QFETCH(bool, opens);
    QFETCH(QString, driverText);
    QFETCH(QString, after);

    makeDatabase(file(), start == QLatin1String("plain") ? QString() : start);
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(file());
    {
        TestConnection c(file(), password, options);
        QCOMPARE(c.opened(), opens);
        if (opens) {
            // The connection works on the database as it is now.
            QCOMPARE(c.scalar(QStringLiteral("SELECT x FROM t")).toString(),
                     QStringLiteral("kept"));
            QVERIFY(c.exec(QStringLiteral("SELECT upper(x) FROM t")));
        } else {
            QCOMPARE(c.db().lastError().driverText(), driverText);
        }
    }
    QCOMPARE(keyState(file()), after);
    QCOMPARE(QFile::permissions(file()), permissions);
    // No copy is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("test.db")});
}

void tst_SQLiteCipherDriver::nonAsciiPasswordIsUsedWhole()
{
    // Both passwords begin with the same four bytes of UTF-8.
    makeDatabase(file(), QStringLiteral("ключ"));
    {
        TestConnection c(file(), QStringLiteral("клад"));
        QVERIFY(!c.opened());
    }
    TestConnection c(file(), QStringLiteral("ключ"));
    QVERIFY(c.opened());
    QCOMPARE(c.scalar(QStringLiteral("SELECT x FROM t")).toString(), QStringLiteral("kept"));
}

void tst_SQLiteCipherDriver::keyActionOnMemoryDatabaseFails()
{
    TestConnection c(QStringLiteral(":memory:"), QStringLiteral("secret"),
                     QStringLiteral("QSQLITE_CREATE_KEY"));
    QVERIFY(!c.opened());
    QCOMPARE(c.db().lastError().driverText(), QStringLiteral("Unable to encrypt database"));
    QVERIFY(!c.exec(QStringLiteral("SELECT 1")));
}

void tst_SQLiteCipherDriver::fileFormatMatchesCommandLineTool()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty(),
             "the sqlcipher command-line tool is missing (scripts/deps.sh installs it)");
    const QString ours = file(QStringLiteral("ours.db"));
    makeDatabase(ours, QStringLiteral("secret"));

    QString errors;
    QCOMPARE(runTool(ours, QStringLiteral("PRAGMA key = 'secret';\nSELECT x FROM t;\n"), &errors),
             QStringLiteral("kept"));
    QCOMPARE(runTool(ours, QStringLiteral("SELECT x FROM t;\n"), &errors), QString());
    QVERIFY2(errors.contains(QLatin1String("not a database")), qPrintable(errors));

    const QString theirs = file(QStringLiteral("theirs.db"));
    runTool(theirs, QStringLiteral("PRAGMA key = 'other';\nCREATE TABLE t (x TEXT);\n"
                                   "INSERT INTO t VALUES ('kept');\n"));
    QCOMPARE(keyState(theirs), QStringLiteral("unreadable"));
    TestConnection c(theirs, QStringLiteral("other"));
    QVERIFY(c.opened());
    QCOMPARE(c.scalar(QStringLiteral("SELECT x FROM t")).toString(), QStringLiteral("kept"));
}

void tst_SQLiteCipherDriver::closeFinalizesEarlierQueries()
{
    makeDatabase(file());
    TestConnection c(file());
    QVERIFY(c.exec(QStringLiteral("INSERT INTO t VALUES ('second')")));
    QSqlQuery scrollable(c.db());
    QVERIFY(scrollable.exec(QStringLiteral("SELECT x FROM t")));
    QVERIFY(scrollable.next());
    QSqlQuery insert(c.db());
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO t VALUES ('third')")));

    c.db().close();
    // The cached row stays readable; the statement cannot step to another.
    QCOMPARE(scrollable.value(0).toString(), QStringLiteral("kept"));
    QVERIFY(!scrollable.next());
    QCOMPARE(scrollable.lastError().driverText(), QStringLiteral("Unable to fetch row"));
    QCOMPARE(insert.numRowsAffected(), -1);
    QVERIFY(!insert.lastInsertId().isValid());

    // The next open loads the Unicode functions again.
    QVERIFY(c.db().open());
    QCOMPARE(c.scalar(QStringLiteral("SELECT upper('ёж') || unaccent('Crème')")).toString(),
             QStringLiteral("ЁЖCreme"));
}

void tst_SQLiteCipherDriver::earlierQueryWorksAfterReopen()
{
    makeDatabase(file());
    TestConnection c(file());
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("SELECT x FROM t")));
    c.db().close();
    QVERIFY(c.db().open());
    QVERIFY2(query.exec(QStringLiteral("SELECT x FROM t")), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("kept"));
}

void tst_SQLiteCipherDriver::transactions()
{
    makeDatabase(file());
    TestConnection c(file());
    QSqlDatabase db = c.db();
    QVERIFY(db.transaction());
    QVERIFY(c.exec(QStringLiteral("INSERT INTO t VALUES ('gone')")));
    QVERIFY(db.rollback());
    QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    QVERIFY(db.transaction());
    QVERIFY(c.exec(QStringLiteral("INSERT INTO t VALUES ('stays')")));
    QVERIFY(db.commit());
    QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);

    QVERIFY(!db.commit());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to commit transaction"));
    QCOMPARE(db.lastError().type(), QSqlError::TransactionError);
    QVERIFY(db.lastError().databaseText().contains(QLatin1String("no transaction")));
    QVERIFY(!db.rollback());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to rollback transaction"));
    QVERIFY(db.transaction());
    QVERIFY(!db.transaction());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to begin transaction"));
}

void tst_SQLiteCipherDriver::tablesIndexesAndRecords()
{
    TestConnection c(file());
    QVERIFY(c.exec(QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "f1 TEXT NOT NULL DEFAULT 'x', f2 REAL, f3 BLOB)")));
    QVERIFY(c.exec(QStringLiteral("CREATE TABLE \"we\"\"ird\" (a INT PRIMARY KEY, b)")));
    QVERIFY(c.exec(QStringLiteral("CREATE VIEW v1 AS SELECT f1 FROM t1")));
    QVERIFY(c.exec(QStringLiteral("CREATE TEMP TABLE tmp (x)")));
    QSqlDatabase db = c.db();

    QCOMPARE(db.tables(QSql::Tables), (QStringList{"t1", "sqlite_sequence", "we\"ird", "tmp"}));
    QCOMPARE(db.tables(QSql::Views), QStringList{"v1"});
    QCOMPARE(db.tables(QSql::AllTables),
             (QStringList{"t1", "sqlite_sequence", "we\"ird", "v1", "tmp", "sqlite_master"}));
    QCOMPARE(db.tables(QSql::SystemTables), QStringList{"sqlite_master"});

    const QSqlIndex key = db.primaryIndex(QStringLiteral("t1"));
    QCOMPARE(key.count(), 1);
    QCOMPARE(key.field(0).name(), QStringLiteral("f0"));
    QVERIFY(key.field(0).isAutoValue());
    QCOMPARE(key.field(0).type(), QVariant::Int);

    const QSqlRecord record = db.record(QStringLiteral("\"t1\""));
    QCOMPARE(record.count(), 4);
    QCOMPARE(record.field(1).type(), QVariant::String);
    QCOMPARE(record.field(1).requiredStatus(), QSqlField::Required);
    QCOMPARE(record.field(1).defaultValue().toString(), QStringLiteral("'x'"));
    QCOMPARE(record.field(2).type(), QVariant::Double);
    QCOMPARE(record.field(3).type(), QVariant::ByteArray);

    // "INT PRIMARY KEY" is not a row-id alias.
    const QSqlIndex weird = db.primaryIndex(QStringLiteral("we\"ird"));
    QCOMPARE(weird.count(), 1);
    QVERIFY(!weird.field(0).isAutoValue());
    QCOMPARE(db.record(QStringLiteral("main.t1")).count(), 4);

    QCOMPARE(db.driver()->escapeIdentifier(QStringLiteral("main.t\"1"), QSqlDriver::TableName),
             QStringLiteral("\"main\".\"t\"\"1\""));
    QCOMPARE(db.driver()->escapeIdentifier(QStringLiteral("\"done\""), QSqlDriver::FieldName),
             QStringLiteral("\"done\""));
}

void tst_SQLiteCipherDriver::handleIsTheConnection()
{
    TestConnection c(file());
    const QVariant handle = c.db().driver()->handle();
    QCOMPARE(handle.typeName(), "sqlite3*");
    QVERIFY(qvariant_cast<sqlite3 *>(handle) != nullptr);
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("SELECT 1")));
    QCOMPARE(query.result()->handle().typeName(), "sqlite3_stmt*");
    QVERIFY(!c.db().driver()->hasFeature(QSqlDriver::NamedPlaceholders));
    QVERIFY(c.db().driver()->hasFeature(QSqlDriver::LastInsertId));
}

QTEST_GUILESS_MAIN(tst_SQLiteCipherDriver)
#include "tst_sqlitecipherdriver.moc"
