#include "testconnection.h"

#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "storage/db.h"
#include "storage/tirnzip.h"
#include "storage/transactionguard.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Columns = QList<QPair<QString, QString>>;
using Records = QList<QHash<int, QString>>;
Q_DECLARE_METATYPE(Records)

class tst_DB : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createTablesTwiceChangesNothing();
    void tableStatementFailuresAreReported();
    void fieldDBType_data();
    void fieldDBType();
    void addColumnsAddsOnlyMissingColumns();
    void addColumnsWithoutColumnFieldsChangesNothing();
    void addColumnsCreatesAMissingTableWithRecordIds();
    void addColumnsUnknownTypeChangesNothing();
    void addColumnsReportsOtherFailures();
    void addColumnKeepsAnExistingColumn();
    void rebuild_data();
    void rebuild();
    void rebuildKeepsIdsAndTheirSequence();
    void rebuildWithoutTable();
    void rebuildLinkTable();
    void failedRebuildLeavesTheTable();
    void createIndexLeavesOneIndex();
    void dropIndexes();
    void linkColumnsAreIndexed();
    void linkIndexesOfAnExistingDatabase();
    void transactionGuardRollsBackUnlessCommitted();
    void transactionGuardNestsInSavepoints();
    void addOrIgnoreValues_data();
    void addOrIgnoreValues();
    void addOrIgnoreValuesFailureInsertsNothing();
    void readers();
    void deleteDeletedFields();
    void projectKey_data();
    void projectKey();
    void ownConnection();

private:
    QSqlDatabase *db() { return &m_db; }
    // Column name and declared type, in table order.
    Columns columns(const QString &table) const;
    QStringList indexes(const QString &table) const;
    QString sql(const QString &name) const;
    void exec(const QString &statement);
    // t5 with f0, f3 (text), f31 (number), f4 (date) and an untyped f6, and three records.
    void makeTable5();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConnection> m_c;
    QSqlDatabase m_db;
};

void tst_DB::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DB::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_c = std::make_unique<TestConnection>(m_dir->filePath(DB::DBFile()));
    QVERIFY(m_c->opened());
    m_db = m_c->db();
}

void tst_DB::cleanup()
{
    m_db = QSqlDatabase();
    m_c.reset();
    m_dir.reset();
}

Columns tst_DB::columns(const QString &table) const
{
    Columns result;
    QSqlQuery query(m_c->db());
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return result;
    while (query.next())
        result.append(qMakePair(query.value(1).toString(), query.value(2).toString()));
    return result;
}

QStringList tst_DB::indexes(const QString &table) const
{
    QStringList names;
    QSqlQuery query(m_c->db());
    query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                              "tbl_name = '%1' ORDER BY name")
                   .arg(table));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QString tst_DB::sql(const QString &name) const
{
    return m_c->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(name))
        .toString();
}

void tst_DB::exec(const QString &statement)
{
    QSqlQuery query(m_c->db());
    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
}

void tst_DB::makeTable5()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 5), QString());
    QCOMPARE(DB::AddColumn(db(), 5, 3, Enums::FT_String), QString());
    QCOMPARE(DB::AddColumn(db(), 5, 31, Enums::FT_Number), QString());
    QCOMPARE(DB::AddColumn(db(), QStringLiteral("t5"), 4, Enums::FT_Date), QString());
    // A type without a column type gives an untyped column.
    QCOMPARE(DB::AddColumn(db(), 5, 6, Enums::FT_Label), QString());
    exec(QStringLiteral("INSERT INTO t5 (f3, f31, f4, f6) VALUES ('a', 1.5, 10, 'x'), "
                        "('b', 2.5, 20, 'y'), ('c', 3.5, 30, 'z')"));
}

void tst_DB::createTablesTwiceChangesNothing()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 12), QString());
    exec(QStringLiteral("INSERT INTO t12 DEFAULT VALUES"));
    const QString before = sql(QStringLiteral("t12"));
    QCOMPARE(before, QStringLiteral("CREATE TABLE t12 (f0 INTEGER PRIMARY KEY AUTOINCREMENT)"));
    QCOMPARE(DB::CreateTableWithPK(db(), 12), QString());
    QCOMPARE(sql(QStringLiteral("t12")), before);
    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("t12")), 1);

    // The link table takes the ids in the order given.
    QCOMPARE(DB::CreateTable(db(), 7, 3), QString());
    QCOMPARE(DB::CreateTable(db(), 7, 3), QString());
    QCOMPARE(sql(QStringLiteral("t7_3")),
             QStringLiteral("CREATE TABLE t7_3 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 INTEGER "
                            "NOT NULL, f2 INTEGER NOT NULL)"));
    QCOMPARE(DB::DeleteTable(db(), QStringLiteral("t7_3")), QString());
    QVERIFY(sql(QStringLiteral("t7_3")).isEmpty());
}

void tst_DB::tableStatementFailuresAreReported()
{
    const QString drop = DB::DeleteTable(db(), QStringLiteral("t99"));
    QVERIFY2(drop.startsWith(QStringLiteral("Delete table error: ")) &&
                 drop.contains(QStringLiteral("no such table")) && drop.endsWith(QLatin1Char('.')),
             qPrintable(drop));

    // A read-only connection cannot create anything.
    exec(QStringLiteral("CREATE TABLE z (x)"));
    TestConnection readOnly(m_dir->filePath(DB::DBFile()), QString(),
                            QStringLiteral("QSQLITE_OPEN_READONLY"));
    QSqlDatabase db = readOnly.db();
    QVERIFY(DB::CreateTableWithPK(&db, 1).startsWith(QStringLiteral("Create table error: ")));
    QVERIFY(DB::CreateTable(&db, 1, 2).startsWith(QStringLiteral("Create table error: ")));
}

void tst_DB::fieldDBType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    const QString text = QStringLiteral("TEXT default \"\"");
    for (int type : {1, 4, 5, 8, 9, 21, 22, 25, 28})
        QTest::addRow("type %d", type) << type << text;
    for (int type : {2, 24})
        QTest::addRow("type %d", type) << type << QStringLiteral("REAL default 0");
    QTest::newRow("date") << 3 << QStringLiteral("INTEGER default 0");
    QTest::newRow("object") << 10 << QStringLiteral("INTEGER");
    for (int type : {20, 23, 26, 27, 29, 30, 31, 0, 6, 99})
        QTest::addRow("no column %d", type) << type << QString();
}

void tst_DB::fieldDBType()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(DB::FieldDBType(Enums::FieldType(type)), expected);
    // The two rules agree on every field type.
    if (type != 99 && type != 0 && type != 6)
        QCOMPARE(omField::IsDBField(Enums::FieldType(type)), !expected.isEmpty());
}

void tst_DB::addColumnsAddsOnlyMissingColumns()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 5), QString());
    QCOMPARE(DB::AddColumn(db(), 5, 3, Enums::FT_String), QString());
    exec(QStringLiteral("INSERT INTO t5 (f3) VALUES ('kept')"));

    omObject object(5, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_String, 3, QStringLiteral("s")));
    object.AppendField(omField::createField(Enums::FT_Label, 4, QStringLiteral("l")));
    object.AppendField(omField::createField(Enums::FT_Number, 9, QStringLiteral("n")));
    object.AppendField(omField::createField(Enums::FT_Object, 10, QStringLiteral("o")));
    QCOMPARE(DB::AddColumns(db(), &object), QString());
    const Columns expected{{"f0", "INTEGER"}, {"f3", "TEXT"}, {"f9", "REAL"}, {"f10", "INTEGER"}};
    QCOMPARE(columns(QStringLiteral("t5")), expected);
    QVERIFY(sql(QStringLiteral("t5")).contains(QStringLiteral("f9 REAL default 0")));
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT f3 || '/' || f9 FROM t5")).toString(),
             QStringLiteral("kept/0.0"));

    // Again: nothing missing, nothing changes.
    const QString before = sql(QStringLiteral("t5"));
    QCOMPARE(DB::AddColumns(db(), &object), QString());
    QCOMPARE(sql(QStringLiteral("t5")), before);
}

void tst_DB::addColumnsWithoutColumnFieldsChangesNothing()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 5), QString());
    const QString before = sql(QStringLiteral("t5"));
    omObject object(5, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_Label, 1, QStringLiteral("l")));
    object.AppendField(omField::createField(Enums::FT_Paint, 2, QStringLiteral("p")));
    object.AppendField(omField::createField(Enums::FT_Group, 3, QStringLiteral("g")));
    // A transaction left open by the call would make this one fail.
    QCOMPARE(DB::AddColumns(db(), &object), QString());
    QVERIFY(m_db.transaction());
    QVERIFY(m_db.rollback());
    QCOMPARE(sql(QStringLiteral("t5")), before);
}

void tst_DB::addColumnsCreatesAMissingTableWithRecordIds()
{
    omObject object(8, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_Date, 2, QStringLiteral("d")));
    object.AppendField(omField::createField(Enums::FT_File, 5, QStringLiteral("f")));
    QCOMPARE(DB::AddColumns(db(), &object), QString());
    const Columns expected{{"f0", "INTEGER"}, {"f2", "INTEGER"}, {"f5", "TEXT"}};
    QCOMPARE(columns(QStringLiteral("t8")), expected);
    exec(QStringLiteral("INSERT INTO t8 (f2) VALUES (7), (8)"));
    QCOMPARE(DB::GetRecordIds(db(), QStringLiteral("t8"), 2),
             (QHash<int, QString>{{1, QStringLiteral("7")}, {2, QStringLiteral("8")}}));
}

void tst_DB::addColumnsUnknownTypeChangesNothing()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 5), QString());
    const QString before = sql(QStringLiteral("t5"));
    omObject object(5, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_Number, 2, QStringLiteral("n")));
    omField *odd = omField::createField(Enums::FT_String, 3, QStringLiteral("odd"));
    odd->type = Enums::FieldType(99);
    object.AppendField(odd);
    const QString error = DB::AddColumns(db(), &object);
    QVERIFY2(error.startsWith(QStringLiteral("Unknown database type: ")), qPrintable(error));
    QCOMPARE(sql(QStringLiteral("t5")), before);
    QVERIFY(sql(QStringLiteral("t9")).isEmpty());
}

void tst_DB::addColumnsReportsOtherFailures()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 5), QString());
    TestConnection readOnly(m_dir->filePath(DB::DBFile()), QString(),
                            QStringLiteral("QSQLITE_OPEN_READONLY"));
    QSqlDatabase roDb = readOnly.db();
    omObject object(5, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_String, 3, QStringLiteral("s")));
    object.AppendField(omField::createField(Enums::FT_Number, 4, QStringLiteral("n")));
    const QString error = DB::AddColumns(&roDb, &object);
    QVERIFY2(error.startsWith(QStringLiteral("Edit table error: ")) &&
                 error.contains(QStringLiteral("readonly")),
             qPrintable(error));
    // Rolled back: the read-only connection has no transaction left open.
    QVERIFY(roDb.transaction());
    QVERIFY(roDb.rollback());
    QCOMPARE(columns(QStringLiteral("t5")).size(), 1);
}

void tst_DB::addColumnKeepsAnExistingColumn()
{
    makeTable5();
    const QString before = sql(QStringLiteral("t5"));
    QCOMPARE(DB::AddColumn(db(), 5, 3, Enums::FT_Number), QString());
    QCOMPARE(
        DB::AddColumn(db(), QStringLiteral("t5"), QStringLiteral("F31"), QStringLiteral("TEXT")),
        QString());
    QCOMPARE(sql(QStringLiteral("t5")), before);
    QVERIFY(DB::AddColumn(db(), 77, 1, Enums::FT_String).contains(QStringLiteral("no such table")));
}

void tst_DB::rebuild_data()
{
    QTest::addColumn<bool>("except");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("remove f3, f31 stays")
        << false << QStringList{"f3"} << QStringList{"f0", "f31", "f4", "f6"};
    QTest::newRow("remove f31, f3 stays")
        << false << QStringList{"f31"} << QStringList{"f0", "f3", "f4", "f6"};
    QTest::newRow("remove the untyped column")
        << false << QStringList{"f6", "f4"} << QStringList{"f0", "f3", "f31"};
    QTest::newRow("record ids are never removed")
        << false << QStringList{"f0", "F3"} << QStringList{"f0", "f31", "f4", "f6"};
    QTest::newRow("keep f4 and the untyped column")
        << true << QStringList{"f4", "f6"} << QStringList{"f0", "f4", "f6"};
    QTest::newRow("keep f3 only") << true << QStringList{"f3"} << QStringList{"f0", "f3"};
    QTest::newRow("keep nothing") << true << QStringList() << QStringList{"f0"};
}

void tst_DB::rebuild()
{
    QFETCH(bool, except);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    makeTable5();
    Columns original = columns(QStringLiteral("t5"));
    const QString error =
        except ? DB::DeleteColumnsExcept(db(), 5, names) : DB::DeleteColumns(db(), 5, names);
    QCOMPARE(error, QString());

    Columns kept;
    for (const auto &column : qAsConst(original)) {
        if (expected.contains(column.first))
            kept.append(column);
    }
    QCOMPARE(columns(QStringLiteral("t5")), kept);
    QVERIFY(sql(QStringLiteral("t5")).startsWith(QStringLiteral("CREATE TABLE \"t5\" (")));
    QVERIFY(indexes(QStringLiteral("t5")).isEmpty());
    QVERIFY(sql(QStringLiteral("t5_new")).isEmpty());

    // Every kept column keeps its values with its record.
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT %1 FROM t5 ORDER BY f0").arg(expected.join(','))));
    const QHash<QString, QStringList> values{{"f0", {"1", "2", "3"}},
                                             {"f3", {"a", "b", "c"}},
                                             {"f31", {"1.5", "2.5", "3.5"}},
                                             {"f4", {"10", "20", "30"}},
                                             {"f6", {"x", "y", "z"}}};
    for (int row = 0; row < 3; ++row) {
        QVERIFY(query.next());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(query.value(i).toString(), values.value(expected.at(i)).at(row));
    }
}

void tst_DB::rebuildKeepsIdsAndTheirSequence()
{
    makeTable5();
    QCOMPARE(DB::CreateIndex(db(), QStringLiteral("t5"), 4), QString());
    // Nothing to remove: the table is not rebuilt and keeps its index.
    QCOMPARE(DB::DeleteColumns(db(), 5, {QStringLiteral("f99")}), QString());
    QCOMPARE(indexes(QStringLiteral("t5")), QStringList{QStringLiteral("index_5_4")});

    exec(QStringLiteral("DELETE FROM t5 WHERE f0 IN (1, 3)"));
    QCOMPARE(DB::DeleteColumns(db(), 5, {QStringLiteral("f3")}), QString());
    // A rebuilt table is found again by the next rebuild.
    QCOMPARE(DB::DeleteColumnsExcept(db(), 5, {QStringLiteral("f6")}), QString());
    QCOMPARE(DB::GetRecordIds(db(), QStringLiteral("t5"), 6),
             (QHash<int, QString>{{2, QStringLiteral("y")}}));
    // The id of the deleted last record is not handed out again.
    exec(QStringLiteral("INSERT INTO t5 (f6) VALUES ('new')"));
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT f0 FROM t5 WHERE f6 = 'new'")).toInt(), 4);
}

void tst_DB::rebuildWithoutTable()
{
    QCOMPARE(DB::DeleteColumnsExcept(db(), 40, {QStringLiteral("f1")}), QString());
    QVERIFY(!DB::DeleteColumns(db(), 40, {QStringLiteral("f1")}).isEmpty());
    QVERIFY(sql(QStringLiteral("t40")).isEmpty());
    QVERIFY(sql(QStringLiteral("t40_new")).isEmpty());
}

void tst_DB::rebuildLinkTable()
{
    QCOMPARE(DB::CreateTable(db(), 3, 7), QString());
    QCOMPARE(DB::AddColumn(db(), QStringLiteral("t3_7"), 3, Enums::FT_String), QString());
    QCOMPARE(DB::AddColumn(db(), QStringLiteral("t3_7"), 4, Enums::FT_Date), QString());
    exec(QStringLiteral("INSERT INTO t3_7 (f1, f2, f3, f4) VALUES (1, 2, 'sent', 10)"));
    QCOMPARE(DB::DeleteColumns(db(), QStringLiteral("t3_7"), {QStringLiteral("f3")}), QString());
    QStringList names;
    for (const auto &column : columns(QStringLiteral("t3_7")))
        names << column.first;
    QCOMPARE(names, (QStringList{"f0", "f1", "f2", "f4"}));
    QCOMPARE(DB::GetRecordIds(db(), QStringLiteral("t3_7"), 4),
             (QHash<int, QString>{{1, QStringLiteral("10")}}));
    // Only plain table names reach the statements.
    QVERIFY(DB::DeleteColumns(db(), QStringLiteral("t3_7; DROP TABLE t3_7"), {"f4"})
                .startsWith(QStringLiteral("Invalid table name")));
    QVERIFY(!DB::DeleteColumns(db(), QStringLiteral("t9_9"), {"f4"}).isEmpty());
    QCOMPARE(columns(QStringLiteral("t3_7")).size(), 4);
}

void tst_DB::failedRebuildLeavesTheTable()
{
    makeTable5();
    exec(QStringLiteral("CREATE TABLE t5_new (x)"));
    const Columns before = columns(QStringLiteral("t5"));
    const QString error = DB::DeleteColumns(db(), 5, {QStringLiteral("f3")});
    QVERIFY2(error.contains(QStringLiteral("already exists")), qPrintable(error));
    QCOMPARE(columns(QStringLiteral("t5")), before);
    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("t5")), 3);
    QCOMPARE(columns(QStringLiteral("t5_new")), (Columns{{"x", ""}}));
    // Nothing is left open on the connection.
    QVERIFY(m_db.transaction());
    QVERIFY(m_db.rollback());
}

void tst_DB::createIndexLeavesOneIndex()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 12), QString());
    QCOMPARE(DB::AddColumn(db(), 12, 7, Enums::FT_String), QString());
    QCOMPARE(DB::AddColumn(db(), 12, 8, Enums::FT_Number), QString());
    exec(QStringLiteral("CREATE INDEX other ON t12(f8)"));
    exec(QStringLiteral("CREATE INDEX \"\"\"q.x\" ON t12(f8)"));
    exec(QStringLiteral("CREATE INDEX \"odd \"\"name\" ON t12(f7)"));

    QCOMPARE(DB::CreateIndex(db(), QStringLiteral("t12"), 7), QString());
    QCOMPARE(indexes(QStringLiteral("t12")), QStringList{QStringLiteral("index_12_7")});
    QCOMPARE(sql(QStringLiteral("index_12_7")),
             QStringLiteral("CREATE INDEX index_12_7 ON t12(f7 COLLATE LOCALE)"));
    QCOMPARE(DB::CreateIndex(db(), QStringLiteral("t12"), 7), QString());
    QCOMPARE(DB::CreateIndex(db(), QStringLiteral("t12"), 8), QString());
    QCOMPARE(indexes(QStringLiteral("t12")), QStringList{QStringLiteral("index_12_8")});

    QCOMPARE(DB::CreateTable(db(), 3, 7), QString());
    // The link table's link indexes stay beside the sort index.
    QCOMPARE(DB::CreateIndex(db(), QStringLiteral("t3_7"), 1), QString());
    QCOMPARE(indexes(QStringLiteral("t3_7")),
             (QStringList{"index_3_7_1", "link_3_7_1", "link_3_7_2"}));

    QVERIFY(DB::CreateIndex(db(), QStringLiteral("t12"), 99).contains(QStringLiteral("f99")));
}

void tst_DB::dropIndexes()
{
    QCOMPARE(DB::CreateTable(db(), 1, 2), QString());
    exec(QStringLiteral("CREATE INDEX a ON t1_2(f1)"));
    exec(QStringLiteral("CREATE INDEX b ON t1_2(f2)"));
    exec(QStringLiteral("CREATE TABLE u (x UNIQUE)"));
    QCOMPARE(DB::DropIndexes(db(), QStringLiteral("t1_2"), QStringLiteral("b")), QString());
    QCOMPARE(indexes(QStringLiteral("t1_2")), QStringList{QStringLiteral("b")});
    QCOMPARE(DB::DropIndexes(db(), QStringLiteral("t1_2"), QString()), QString());
    QVERIFY(indexes(QStringLiteral("t1_2")).isEmpty());
    // SQLite's own index of a constraint is not the program's to drop.
    QCOMPARE(DB::DropIndexes(db(), QStringLiteral("u"), QString()), QString());
    QCOMPARE(indexes(QStringLiteral("u")).size(), 1);
}

// Every column that holds record links gets its index where it is made, and keeps it through
// a rebuild and a new sort index: a deletion finds what points at a record through it.
void tst_DB::linkColumnsAreIndexed()
{
    QCOMPARE(DB::CreateTable(db(), 3, 7), QString());
    QCOMPARE(indexes(QStringLiteral("t3_7")), (QStringList{"link_3_7_1", "link_3_7_2"}));
    QCOMPARE(sql(QStringLiteral("link_3_7_1")),
             QStringLiteral("CREATE INDEX link_3_7_1 ON t3_7(f1)"));

    // A link object's own Object field besides its two record columns.
    omObject pairs(30, QStringLiteral("pairs"), 20);
    pairs.type = Enums::OT_Link;
    for (const int id : {1, 2, 5}) {
        auto *link = static_cast<omObjLinkField *>(
            omField::createField(Enums::FT_Object, id, QStringLiteral("l")));
        link->innerLink = id != 5;
        link->objectId = id == 2 ? 7 : 3;
        pairs.AppendField(link);
    }
    QCOMPARE(DB::AddColumns(db(), &pairs), QString());
    QCOMPARE(indexes(QStringLiteral("t3_7")),
             (QStringList{"link_3_7_1", "link_3_7_2", "link_3_7_5"}));

    // A table made with its columns, and one whose columns are added.
    omObject fresh(8, QStringLiteral("o"), 20);
    fresh.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("s")));
    fresh.AppendField(omField::createField(Enums::FT_Object, 4, QStringLiteral("o")));
    QCOMPARE(DB::AddColumns(db(), &fresh), QString());
    QCOMPARE(indexes(QStringLiteral("t8")), QStringList{"link_8_4"});
    makeTable5();
    exec(QStringLiteral("ALTER TABLE t5 ADD f10 INTEGER"));
    exec(QStringLiteral("UPDATE t5 SET f10 = f0 + 40"));
    omObject object(5, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_String, 3, QStringLiteral("s")));
    object.AppendField(omField::createField(Enums::FT_Object, 10, QStringLiteral("o")));
    object.AppendField(omField::createField(Enums::FT_Object, 11, QStringLiteral("o")));
    QCOMPARE(DB::AddColumns(db(), &object), QString());
    QCOMPARE(DB::AddColumn(db(), 5, 12, Enums::FT_Object), QString());
    QCOMPARE(DB::AddColumn(db(), 5, 13, Enums::FT_Number), QString());
    QCOMPARE(indexes(QStringLiteral("t5")), (QStringList{"link_5_10", "link_5_11", "link_5_12"}));
    // The values stay as they were.
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT group_concat(f3 || f10, ' ') FROM t5")).toString(),
             QStringLiteral("a41 b42 c43"));
    QString plan;
    QSqlQuery query(m_db);
    QVERIFY(
        query.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT f0 FROM t5 WHERE f10 IN (41, 43)")));
    while (query.next())
        plan += query.value(3).toString();
    QVERIFY2(plan.contains(QStringLiteral("link_5_10")), qPrintable(plan));

    QCOMPARE(DB::CreateIndex(db(), QStringLiteral("t5"), 3), QString());
    QCOMPARE(indexes(QStringLiteral("t5")),
             (QStringList{"index_5_3", "link_5_10", "link_5_11", "link_5_12"}));
    QCOMPARE(DB::DeleteColumns(db(), 5, {QStringLiteral("f11"), QStringLiteral("f31")}), QString());
    QCOMPARE(indexes(QStringLiteral("t5")), (QStringList{"link_5_10", "link_5_12"}));
    QCOMPARE(DB::DeleteColumnsExcept(db(), 5, {QStringLiteral("f3"), QStringLiteral("f12")}),
             QString());
    QCOMPARE(indexes(QStringLiteral("t5")), QStringList{"link_5_12"});
    QCOMPARE(DB::DeleteColumns(db(), QStringLiteral("t3_7"), {QStringLiteral("f5")}), QString());
    QCOMPARE(indexes(QStringLiteral("t3_7")), (QStringList{"link_3_7_1", "link_3_7_2"}));
}

// A database made before the link indexes gets them; a column or a table that is missing is
// no error.
void tst_DB::linkIndexesOfAnExistingDatabase()
{
    exec(QStringLiteral("CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)"));
    exec(QStringLiteral("INSERT INTO t5 (f1, f2) VALUES ('a', 7), ('b', -1)"));
    omObject object(5, QStringLiteral("o"), 20);
    object.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("s")));
    object.AppendField(omField::createField(Enums::FT_Object, 2, QStringLiteral("o")));
    object.AppendField(omField::createField(Enums::FT_Object, 3, QStringLiteral("gone")));
    QCOMPARE(DB::CreateLinkIndexes(db(), &object), QString());
    QCOMPARE(indexes(QStringLiteral("t5")), QStringList{"link_5_2"});
    QCOMPARE(DB::CreateLinkIndexes(db(), &object), QString());
    QCOMPARE(indexes(QStringLiteral("t5")), QStringList{"link_5_2"});
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT group_concat(f1 || f2, ' ') FROM t5")).toString(),
             QStringLiteral("a7 b-1"));
    omObject missing(6, QStringLiteral("m"), 20);
    missing.AppendField(omField::createField(Enums::FT_Object, 2, QStringLiteral("o")));
    QCOMPARE(DB::CreateLinkIndexes(db(), &missing), QString());
    QVERIFY(sql(QStringLiteral("t6")).isEmpty());
}

void tst_DB::transactionGuardRollsBackUnlessCommitted()
{
    exec(QStringLiteral("CREATE TABLE g (x)"));
    {
        TransactionGuard transaction(m_db);
        QVERIFY(transaction.isActive());
        exec(QStringLiteral("INSERT INTO g VALUES (1)"));
    }
    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("g")), 0);
    {
        TransactionGuard transaction(m_db);
        exec(QStringLiteral("INSERT INTO g VALUES (2)"));
        QVERIFY(transaction.commit());
        QVERIFY(!transaction.isActive());
    }
    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("g")), 1);
    {
        TransactionGuard outer(m_db);
        TransactionGuard inner(m_db);
        QVERIFY(!inner.isActive());
        QVERIFY(!inner.error().isEmpty());
    }
}

// A nested guard's change lives and dies with the outer transaction; rolled back itself, it
// takes only its own change away. Without an outer transaction it is a transaction of its own.
void tst_DB::transactionGuardNestsInSavepoints()
{
    exec(QStringLiteral("CREATE TABLE g (x)"));
    const auto stored = [this] {
        return m_c
            ->scalar(QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT x FROM g "
                                    "ORDER BY x)"))
            .toString();
    };
    const TransactionGuard::nesting nested = TransactionGuard::nesting::Savepoint;
    QVERIFY(!TransactionGuard::insideTransaction(m_db));
    {
        TransactionGuard outer(m_db);
        QVERIFY(TransactionGuard::insideTransaction(m_db));
        exec(QStringLiteral("INSERT INTO g VALUES (1)"));
        {
            TransactionGuard kept(m_db, nested);
            QVERIFY(kept.isActive());
            exec(QStringLiteral("INSERT INTO g VALUES (2)"));
            {
                TransactionGuard dropped(m_db, nested);
                QVERIFY(dropped.isActive());
                exec(QStringLiteral("INSERT INTO g VALUES (3)"));
            }
            QVERIFY(kept.commit());
        }
        {
            TransactionGuard dropped(m_db, nested);
            exec(QStringLiteral("INSERT INTO g VALUES (4)"));
            dropped.rollback();
            QVERIFY(!dropped.isActive());
        }
        // Committed savepoints wait for the outer commit.
        QVERIFY(TransactionGuard::insideTransaction(m_db));
        QCOMPARE(stored(), QStringLiteral("1 2"));
        QVERIFY(outer.commit());
    }
    QVERIFY(!TransactionGuard::insideTransaction(m_db));
    QCOMPARE(stored(), QStringLiteral("1 2"));
    {
        TransactionGuard outer(m_db);
        TransactionGuard inner(m_db, nested);
        exec(QStringLiteral("INSERT INTO g VALUES (5)"));
        QVERIFY(inner.commit());
    }
    QCOMPARE(stored(), QStringLiteral("1 2"));
    {
        TransactionGuard alone(m_db, nested);
        QVERIFY(alone.isActive());
        exec(QStringLiteral("INSERT INTO g VALUES (6)"));
        QVERIFY(alone.commit());
        QVERIFY(!TransactionGuard::insideTransaction(m_db));
    }
    QCOMPARE(stored(), QStringLiteral("1 2 6"));
}

void tst_DB::addOrIgnoreValues_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Records>("records");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("fails");
    const Records plain{{{1, "k1"}, {2, "say \"hi\""}}, {{1, "k2"}, {2, "f0"}}, {{1, "k3"}}};
    QTest::newRow("no key: every record, values as they are")
        << -1 << plain << QStringList{"old/", "k1/say \"hi\"", "k2/f0", "k3/"} << false;
    QTest::newRow("key: existing key skipped")
        << 1 << (Records{{{1, "old"}, {2, "dup"}}, {{1, "k1"}, {2, "f1"}}})
        << QStringList{"old/", "k1/f1"} << false;
    QTest::newRow("key: a repeated new key once")
        << 1 << (Records{{{1, "k1"}, {2, "a"}}, {{1, "k1"}, {2, "b"}}})
        << QStringList{"old/", "k1/a"} << false;
    QTest::newRow("numeric key matches its stored number")
        << 3 << (Records{{{3, "5"}, {1, "five"}}, {{3, "6.0"}, {1, "six"}}})
        << QStringList{"old/", "six/"} << false;
    QTest::newRow("record without key: nothing inserted")
        << 1 << (Records{{{1, "k1"}}, {{2, "no key"}}}) << QStringList{"old/"} << true;
    QTest::newRow("empty record gets default values")
        << -1 << (Records{QHash<int, QString>()}) << QStringList{"old/", "/"} << false;
}

void tst_DB::addOrIgnoreValues()
{
    QFETCH(int, key);
    QFETCH(Records, records);
    QFETCH(QStringList, stored);
    QFETCH(bool, fails);
    QCOMPARE(DB::CreateTableWithPK(db(), 4), QString());
    QCOMPARE(DB::AddColumn(db(), 4, 1, Enums::FT_String), QString());
    QCOMPARE(DB::AddColumn(db(), 4, 2, Enums::FT_String), QString());
    QCOMPARE(DB::AddColumn(db(), 4, 3, Enums::FT_Number), QString());
    exec(QStringLiteral("INSERT INTO t4 (f1, f3) VALUES ('old', 5)"));

    const QString error = DB::AddOrIgnoreValues(db(), 4, records, key);
    QCOMPARE(error.startsWith(QStringLiteral("Add values error: ")), fails);
    QCOMPARE(error.isEmpty(), !fails);
    QStringList rows;
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("SELECT f1 || '/' || f2 FROM t4 ORDER BY f0")));
    while (query.next())
        rows.append(query.value(0).toString());
    QCOMPARE(rows, stored);
}

void tst_DB::addOrIgnoreValuesFailureInsertsNothing()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 4), QString());
    QCOMPARE(DB::AddColumn(db(), 4, 1, Enums::FT_String), QString());
    const Records records{{{1, "a"}}, {{1, "b"}, {9, "no such column"}}, {{1, "c"}}};
    const QString error = DB::AddOrIgnoreValues(db(), 4, records, -1);
    QVERIFY2(error.startsWith(QStringLiteral("Add values error: ")) &&
                 error.contains(QStringLiteral("f9")),
             qPrintable(error));
    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("t4")), 0);
    // A failing existence query is reported the same way.
    QVERIFY(DB::AddOrIgnoreValues(db(), 4, records, 9).startsWith(QStringLiteral("Add values")));
    QCOMPARE(DB::AddOrIgnoreValues(db(), 4, Records(), 9), QString());
}

void tst_DB::readers()
{
    QCOMPARE(DB::CreateTableWithPK(db(), 6), QString());
    QCOMPARE(DB::AddColumn(db(), 6, 1, Enums::FT_File), QString());
    QCOMPARE(DB::AddColumn(db(), 6, 2, Enums::FT_File), QString());
    QCOMPARE(DB::AddColumn(db(), 6, 3, Enums::FT_Number), QString());
    exec(QStringLiteral("INSERT INTO t6 (f1, f2, f3) VALUES ('a.pdf', 'a.pdf', 1.5), "
                        "('', 'b.doc', 2), ('c.png', '', 0)"));

    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("t6")), 3);
    QCOMPARE(DB::GetRecordsCount(db(), QStringLiteral("t60")), 0);
    QCOMPARE(DB::GetRecordIds(db(), QStringLiteral("t6"), 3),
             (QHash<int, QString>{{1, "1.5"}, {2, "2"}, {3, "0"}}));
    QVERIFY(DB::GetRecordIds(db(), QStringLiteral("t60"), 3).isEmpty());

    QMultiHash<QPair<QString, QString>, QString> fileColumns;
    fileColumns.insert(qMakePair(QStringLiteral("6"), QStringLiteral("t6")), QStringLiteral("f1"));
    fileColumns.insert(qMakePair(QStringLiteral("6"), QStringLiteral("t6")), QStringLiteral("f2"));
    fileColumns.insert(qMakePair(QStringLiteral("60"), QStringLiteral("t60")),
                       QStringLiteral("f1"));
    const auto files = DB::GetFilesHash(db(), fileColumns);
    QCOMPARE(files.size(), 4);
    const auto record1 = qMakePair(QStringLiteral("6"), QStringLiteral("1"));
    QCOMPARE(files.values(QStringLiteral("a.pdf")),
             (QList<QPair<QString, QString>>{record1, record1}));
    QCOMPARE(files.value(QStringLiteral("b.doc")),
             qMakePair(QStringLiteral("6"), QStringLiteral("2")));
    QCOMPARE(files.value(QStringLiteral("c.png")),
             qMakePair(QStringLiteral("6"), QStringLiteral("3")));
}

void tst_DB::deleteDeletedFields()
{
    // Without a structure file there is nothing to do.
    QCOMPARE(DB::DeleteDeletedFields(m_dir->path(), db()), QString());
    QVERIFY(DB::GetStructData5(m_dir->path()).isEmpty());

    for (int oid : {0, 5, 6, 7, 1}) {
        QCOMPARE(DB::CreateTableWithPK(db(), oid), QString());
        for (int fid : {1, 2, 3})
            QCOMPARE(DB::AddColumn(db(), oid, fid, Enums::FT_String), QString());
    }
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?><S><OO>"
        "<O id=\"0\" t=\"1\"><FF nid=\"4\"><F id=\"1\" t=\"1\" n=\"a\"/></FF></O>"
        "<O id=\"5\" t=\"1\"><FF nid=\"4\"><F id=\"1\" t=\"1\" n=\"a\"/>"
        "<F id=\"3\" t=\"20\" n=\"label\"/></FF></O>"
        "<!-- a comment is no object -->"
        "<O t=\"1\"><FF nid=\"4\"><F id=\"2\" t=\"1\" n=\"no object id\"/></FF></O>"
        "<O id=\"6\" t=\"2\"><FF nid=\"4\"><F id=\"1\" t=\"10\" n=\"link\"/></FF></O>"
        "<O id=\"7\" t=\"1\"><FF><F id=\"1\" t=\"1\" n=\"unread\"/></FF></O>"
        "</OO></S>");
    QVERIFY(tirnZip::ZipFile(QDir(m_dir->path()).filePath(DB::StructFile()), xml));

    QCOMPARE(DB::DeleteDeletedFields(m_dir->path(), db()), QString());
    const Columns all{{"f0", "INTEGER"}, {"f1", "TEXT"}, {"f2", "TEXT"}, {"f3", "TEXT"}};
    QCOMPARE(columns(QStringLiteral("t5")),
             (Columns{{"f0", "INTEGER"}, {"f1", "TEXT"}, {"f3", "TEXT"}}));
    for (const char *table : {"t0", "t1", "t6", "t7"})
        QCOMPARE(columns(table), all);
}

void tst_DB::projectKey_data()
{
    QTest::addColumn<QString>("made");  // the key the database is made with; "-": no database
    QTest::addColumn<QString>("given"); // the key handed over
    QTest::addColumn<bool>("accepted");
    const QString none;
    QTest::newRow("plain, no key") << none << none << true;
    QTest::newRow("plain, a key") << none << QStringLiteral("k3y") << false;
    QTest::newRow("enciphered, its key") << QStringLiteral("k3y") << QStringLiteral("k3y") << true;
    QTest::newRow("enciphered, a wrong key")
        << QStringLiteral("k3y") << QStringLiteral("wrong-k3y") << false;
    QTest::newRow("enciphered, no key") << QStringLiteral("k3y") << none << false;
    QTest::newRow("no database") << QStringLiteral("-") << QStringLiteral("k3y") << false;
}

void tst_DB::projectKey()
{
    QFETCH(QString, made);
    QFETCH(QString, given);
    QFETCH(bool, accepted);
    const QString project = m_dir->filePath(QStringLiteral("project"));
    QVERIFY(QDir().mkpath(project));
    const QString path = QDir(project).filePath(DB::DBFile());
    if (made != QLatin1String("-")) {
        TestConnection c(path, made,
                         made.isEmpty() ? QString() : QStringLiteral("QSQLITE_CREATE_KEY"));
        QVERIFY(c.exec(QStringLiteral("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)")));
    }
    QCOMPARE(DB::NeedsKey(project), !made.isEmpty() && made != QLatin1String("-"));
    // An earlier setting stays unless the key is accepted.
    QSettings(QDir(project).filePath(QStringLiteral("Tirn6_1.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Properties/DbKey"), QStringLiteral("earlier"));
    QCOMPARE(DB::ProjectKey(project), QStringLiteral("earlier"));

    const QString error = DB::SetProjectKey(project, given);
    QCOMPARE(error.isEmpty(), accepted);
    QVERIFY2(given.isEmpty() || !error.contains(given), qPrintable(error));
    QCOMPARE(DB::ProjectKey(project), accepted ? given : QStringLiteral("earlier"));
    QCOMPARE(QFile::exists(path), made != QLatin1String("-"));
}

// A worker's connection: used while open, gone afterwards; a file that does not open is told
// and nothing runs on it.
void tst_DB::ownConnection()
{
    exec(QStringLiteral("CREATE TABLE t9 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
    exec(QStringLiteral("INSERT INTO t9 (f1) VALUES ('kept')"));
    const QString name = QStringLiteral("own");
    QString seen;
    QString error = QStringLiteral("untouched");
    QVERIFY(DB::WithOwnConnection(
        name, m_dir->filePath(DB::DBFile()), QString(), QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"),
        [&](QSqlDatabase &db) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT f1 FROM t9")) && query.next())
                seen = query.value(0).toString();
        },
        &error));
    QCOMPARE(seen, QStringLiteral("kept"));
    QCOMPARE(error, QStringLiteral("untouched"));
    QVERIFY(!QSqlDatabase::contains(name));

    bool ran = false;
    QVERIFY(!DB::WithOwnConnection(
        name, m_dir->filePath(QStringLiteral("no/such/folder.tdb")), QString(), QString(),
        [&](QSqlDatabase &) { ran = true; }, &error));
    QVERIFY(!ran);
    QVERIFY(error != QStringLiteral("untouched"));
    QVERIFY(!QSqlDatabase::contains(name));
}

QTEST_GUILESS_MAIN(tst_DB)
#include "tst_db.moc"
