#include "testconnection.h"

#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/db.h"
#include "storage/dboptimizer.h"
#include "storage/tirnzip.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

class tst_DBOptimizer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingToOptimise_data();
    void nothingToOptimise();
    void missingDatabaseIsNotCreated();
    void rebuildsIndexesAndCompacts();
    void linkIndexesAreRebuilt();
    void failedIndexSkipsCompaction();
    void failedCompactionIsReported();
    void failedDropIsReported();
    void encryptedProjectOpensWithItsKey();
    void wrongKeyIsReportedWithoutTheKey_data();
    void wrongKeyIsReportedWithoutTheKey();
    void startRunsOffTheCallingThread();

private:
    QString dbPath() const { return m_dir->filePath(DB::DBFile()); }
    void writeStructure(const QList<omObject *> &objects);
    // t1 (sorted by f2, then f3), t2 (sorted by f3 only, with an old index on f2), t3 (second
    // sort field only), t4 (sorted by a field without a column), each with rows of which most
    // are gone.
    void makeProject();
    QVariant scalar(const QString &sql) const;
    QStringList indexSql() const;
    // Keeps the key in the project's settings.
    void writeKey(const QString &key);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The key the project's database is made and read with; empty for a plain one.
    QString m_key;
};

void tst_DBOptimizer::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DBOptimizer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_DBOptimizer::cleanup()
{
    m_dir.reset();
    m_key.clear();
}

void tst_DBOptimizer::writeStructure(const QList<omObject *> &objects)
{
    QJsonArray list;
    for (omObject *object : objects)
        list.append(object->ToJsonObject());
    const QJsonObject root{{"OO", QJsonObject{{"OL", list}}}};
    QVERIFY(tirnZip::ZipFile(m_dir->filePath(DB::StructFile()),
                             QString::fromUtf8(QJsonDocument(root).toJson())));
    qDeleteAll(objects);
}

void tst_DBOptimizer::makeProject()
{
    QList<omObject *> objects;
    for (int oid = 1; oid <= 4; ++oid) {
        auto *object = new omObject(oid, QStringLiteral("o%1").arg(oid), 5);
        object->AppendField(omField::createField(Enums::FT_String, 2, QStringLiteral("s")));
        object->AppendField(omField::createField(Enums::FT_Number, 3, QStringLiteral("n")));
        object->AppendField(omField::createField(Enums::FT_Label, 4, QStringLiteral("l")));
        objects.append(object);
    }
    objects[0]->sortField = 2;
    objects[0]->sortField2 = 3;
    objects[1]->sortField = 3;
    objects[2]->sortField2 = 3;
    objects[3]->sortField = 4;

    TestConnection c(dbPath(), m_key,
                     m_key.isEmpty() ? QString() : QStringLiteral("QSQLITE_CREATE_KEY"));
    QVERIFY(c.opened());
    QSqlDatabase db = c.db();
    for (omObject *object : qAsConst(objects)) {
        QCOMPARE(DB::CreateTableWithPK(&db, object->id), QString());
        QCOMPARE(DB::AddColumns(&db, object), QString());
        QVERIFY(c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < 2000) INSERT INTO t%1 (f2, f3) "
                                      "SELECT printf('row %d', i), i FROM n")
                           .arg(object->id)));
        QVERIFY(c.exec(QStringLiteral("DELETE FROM t%1 WHERE f0 > 10").arg(object->id)));
    }
    QVERIFY(c.exec(QStringLiteral("CREATE INDEX old_index ON t2(f2)")));
    QVERIFY(c.scalar(QStringLiteral("PRAGMA freelist_count")).toInt() > 0);
    writeStructure(objects);
}

QVariant tst_DBOptimizer::scalar(const QString &sql) const
{
    TestConnection c(dbPath(), m_key);
    return c.scalar(sql);
}

QStringList tst_DBOptimizer::indexSql() const
{
    TestConnection c(dbPath(), m_key);
    QStringList result;
    QSqlQuery query(c.db());
    query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    while (query.next())
        result.append(query.value(0).toString());
    return result;
}

void tst_DBOptimizer::writeKey(const QString &key)
{
    QSettings ini(m_dir->filePath(QStringLiteral("Tirn6_1.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Properties/DbKey"), key);
}

void tst_DBOptimizer::nothingToOptimise_data()
{
    QTest::addColumn<QByteArray>("structure");
    QTest::newRow("no structure file") << QByteArray();
    QTest::newRow("no objects") << QByteArray(R"({"OO":{"OL":[]}})");
    QTest::newRow("older XML structure") << QByteArray("<S><OO><O id=\"1\"/></OO></S>");
    QTest::newRow("not JSON") << QByteArray("{\"OO\":");
}

void tst_DBOptimizer::nothingToOptimise()
{
    QFETCH(QByteArray, structure);
    if (!structure.isEmpty())
        QVERIFY(tirnZip::ZipFile(m_dir->filePath(DB::StructFile()), QString::fromUtf8(structure)));
    {
        TestConnection c(dbPath());
        QVERIFY(c.exec(QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)")));
    }
    DBOptimizer optimizer;
    QSignalSpy titles(&optimizer, &DBOptimizer::progressTitle);
    QSignalSpy finished(&optimizer, &DBOptimizer::finished);
    QVERIFY(!optimizer.OptimizeDatabase(m_dir->path()));
    QVERIFY(!optimizer.ErrorText().isEmpty());
    QVERIFY(!optimizer.Start(m_dir->path()));
    QTest::qWait(50);
    QCOMPARE(titles.count(), 0);
    QCOMPARE(finished.count(), 0);
}

void tst_DBOptimizer::missingDatabaseIsNotCreated()
{
    makeProject();
    QVERIFY(QFile::remove(dbPath()));
    DBOptimizer optimizer;
    QSignalSpy titles(&optimizer, &DBOptimizer::progressTitle);
    QVERIFY(!optimizer.OptimizeDatabase(m_dir->path()));
    QVERIFY(optimizer.ErrorText().contains(DB::DBFile()));
    QVERIFY(!QFile::exists(dbPath()));
    QCOMPARE(titles.count(), 0);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db_opt")));
}

void tst_DBOptimizer::rebuildsIndexesAndCompacts()
{
    makeProject();
    DBOptimizer optimizer;
    QSignalSpy titles(&optimizer, &DBOptimizer::progressTitle);
    QVERIFY2(optimizer.OptimizeDatabase(m_dir->path()), qPrintable(optimizer.ErrorText()));
    QCOMPARE(optimizer.ErrorText(), QString());
    QCOMPARE(titles.count(), 2);
    QCOMPARE(titles.at(0).at(0).toString(), QStringLiteral("Creating indexes"));
    QCOMPARE(titles.at(1).at(0).toString(), QStringLiteral("Compress database"));

    // One index per table, on its first sort field, or none.
    QCOMPARE(indexSql(),
             (QStringList{QStringLiteral("CREATE INDEX index_1_2 ON t1(f2 COLLATE LOCALE)"),
                          QStringLiteral("CREATE INDEX index_2_3 ON t2(f3 COLLATE LOCALE)")}));
    QCOMPARE(scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(f2) FROM t1 WHERE f0 > 8")).toString(),
             QStringLiteral("row 9,row 10"));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db_opt")));

    // A second run works as well.
    QVERIFY(optimizer.OptimizeDatabase(m_dir->path()));
    QCOMPARE(indexSql().size(), 2);
}

// Every index is dropped and built anew: the link indexes too, beside the sort index.
void tst_DBOptimizer::linkIndexesAreRebuilt()
{
    auto *orders = new omObject(1, QStringLiteral("orders"), 5);
    orders->AppendField(omField::createField(Enums::FT_String, 2, QStringLiteral("s")));
    auto *client = static_cast<omObjLinkField *>(
        omField::createField(Enums::FT_Object, 3, QStringLiteral("client")));
    client->objectId = 2;
    orders->AppendField(client);
    orders->sortField = 2;
    auto *pairs = new omObject(3, QStringLiteral("pairs"), 5);
    pairs->type = Enums::OT_Link;
    for (const int id : {1, 2}) {
        auto *link = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, id, QStringLiteral("l")));
        link->innerLink = true;
        link->objectId = id;
        pairs->AppendField(link);
    }
    {
        TestConnection c(dbPath());
        QSqlDatabase db = c.db();
        QCOMPARE(DB::AddColumns(&db, orders), QString());
        QCOMPARE(DB::CreateTable(&db, 1, 2), QString());
        QVERIFY(c.exec(QStringLiteral("DROP INDEX link_1_3")));
    }
    writeStructure({orders, pairs});
    DBOptimizer optimizer;
    QVERIFY2(optimizer.OptimizeDatabase(m_dir->path()), qPrintable(optimizer.ErrorText()));
    QCOMPARE(indexSql(),
             (QStringList{QStringLiteral("CREATE INDEX index_1_2 ON t1(f2 COLLATE LOCALE)"),
                          QStringLiteral("CREATE INDEX link_1_2_1 ON t1_2(f1)"),
                          QStringLiteral("CREATE INDEX link_1_2_2 ON t1_2(f2)"),
                          QStringLiteral("CREATE INDEX link_1_3 ON t1(f3)")}));
}

void tst_DBOptimizer::failedIndexSkipsCompaction()
{
    makeProject();
    {
        TestConnection c(dbPath());
        QVERIFY(c.exec(QStringLiteral("CREATE TABLE t1_tmp AS SELECT f0, f3 FROM t1")));
        QVERIFY(c.exec(QStringLiteral("DROP TABLE t1")));
        QVERIFY(c.exec(QStringLiteral("ALTER TABLE t1_tmp RENAME TO t1")));
        QVERIFY(c.exec(QStringLiteral("CREATE INDEX t3_index ON t3(f3)")));
    }
    const int freePages = scalar(QStringLiteral("PRAGMA freelist_count")).toInt();
    QVERIFY(freePages > 0);
    DBOptimizer optimizer;
    QVERIFY(!optimizer.OptimizeDatabase(m_dir->path()));
    QVERIFY2(optimizer.ErrorText().contains(QStringLiteral("f2")),
             qPrintable(optimizer.ErrorText()));
    QCOMPARE(scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), freePages);
    // The loop stopped at t1: the tables after it are untouched.
    QVERIFY(indexSql().contains(QStringLiteral("CREATE INDEX t3_index ON t3(f3)")));
}

void tst_DBOptimizer::failedCompactionIsReported()
{
    QList<omObject *> objects{new omObject(1, QStringLiteral("o"), 2)};
    writeStructure(objects);
    TestConnection other(dbPath());
    QVERIFY(other.exec(QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT)")));
    // Another connection holding a write lock keeps VACUUM from running.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    DBOptimizer optimizer;
    QVERIFY(!optimizer.OptimizeDatabase(m_dir->path()));
    QVERIFY2(optimizer.ErrorText().contains(QStringLiteral("compressing")),
             qPrintable(optimizer.ErrorText()));
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
}

void tst_DBOptimizer::failedDropIsReported()
{
    QList<omObject *> objects{new omObject(1, QStringLiteral("o"), 2)};
    writeStructure(objects);
    TestConnection other(dbPath());
    QVERIFY(other.exec(QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)")));
    QVERIFY(other.exec(QStringLiteral("CREATE INDEX old_index ON t1(f1)")));
    const int freePages = scalar(QStringLiteral("PRAGMA freelist_count")).toInt();
    // Another connection holding a write lock keeps the index from being dropped.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    DBOptimizer optimizer;
    QVERIFY(!optimizer.OptimizeDatabase(m_dir->path()));
    const QString error = optimizer.ErrorText();
    QVERIFY2(error.contains(QStringLiteral("t1")) && !error.contains(QStringLiteral("compress")),
             qPrintable(error));
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(indexSql(), QStringList{QStringLiteral("CREATE INDEX old_index ON t1(f1)")});
    QCOMPARE(scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), freePages);
}

void tst_DBOptimizer::encryptedProjectOpensWithItsKey()
{
    m_key = QStringLiteral("k3y of the project");
    makeProject();
    writeKey(m_key);
    QVERIFY(DB::NeedsKey(m_dir->path()));
    DBOptimizer optimizer;
    QVERIFY2(optimizer.OptimizeDatabase(m_dir->path()), qPrintable(optimizer.ErrorText()));
    QCOMPARE(indexSql(),
             (QStringList{QStringLiteral("CREATE INDEX index_1_2 ON t1(f2 COLLATE LOCALE)"),
                          QStringLiteral("CREATE INDEX index_2_3 ON t2(f3 COLLATE LOCALE)")}));
    QCOMPARE(scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM t1")).toInt(), 10);
    // Still enciphered: without the key it does not read.
    TestConnection plain(dbPath());
    QVERIFY(!plain.scalar(QStringLiteral("SELECT count(*) FROM t1")).isValid());
}

void tst_DBOptimizer::wrongKeyIsReportedWithoutTheKey_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("no key kept") << QString();
    QTest::newRow("wrong key kept") << QStringLiteral("not-the-k3y");
}

void tst_DBOptimizer::wrongKeyIsReportedWithoutTheKey()
{
    QFETCH(QString, setting);
    m_key = QStringLiteral("k3y of the project");
    makeProject();
    if (!setting.isEmpty())
        writeKey(setting);
    const QStringList indexes = indexSql();
    DBOptimizer optimizer;
    QVERIFY(!optimizer.OptimizeDatabase(m_dir->path()));
    const QString error = optimizer.ErrorText();
    QVERIFY(!error.isEmpty());
    QVERIFY2(!error.contains(QStringLiteral("k3y")), qPrintable(error));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db_opt")));
    QCOMPARE(indexSql(), indexes);
}

void tst_DBOptimizer::startRunsOffTheCallingThread()
{
    makeProject();
    DBOptimizer optimizer;
    QThread *worker = nullptr;
    connect(
        &optimizer, &DBOptimizer::progressTitle, this,
        [&worker] { worker = QThread::currentThread(); }, Qt::DirectConnection);
    QSignalSpy titles(&optimizer, &DBOptimizer::progressTitle);
    QSignalSpy finished(&optimizer, &DBOptimizer::finished);
    QVERIFY(optimizer.Start(m_dir->path()));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(titles.count(), 2);
    QVERIFY(worker && worker != QThread::currentThread());
    QCOMPARE(scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
}

QTEST_GUILESS_MAIN(tst_DBOptimizer)
#include "tst_dboptimizer.moc"
