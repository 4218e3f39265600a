#include "testconnection.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

class tst_SQLiteResult : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneStatementPerQuery_data();
    void oneStatementPerQuery();
    void parameterCountMismatch();
    void namedPlaceholdersArePositional();
    void bindings_data();
    void bindings();
    void boundTextKeepsItsBytes_data();
    void boundTextKeepsItsBytes();
    void boundBlobOutlivesRebinding();
    void columnValuesAndRecord();
    void numericalPrecision_data();
    void numericalPrecision();
    void countSizeAndInsertIds();
    void forwardOnlyMovesForwardOnly();
    void emptyResultHasNoLastRow_data();
    void emptyResultHasNoLastRow();
    void scrollableReadsBackFromCache();
    void statementErrors();
    void finishReleasesTheStatement();

private:
    void fillRows(int count);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConnection> m_c;
};

void tst_SQLiteResult::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_SQLiteResult::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_c = std::make_unique<TestConnection>(m_dir->filePath(QStringLiteral("r.db")));
    QVERIFY(m_c->opened());
    QVERIFY(m_c->exec(QStringLiteral("CREATE TABLE t (f0 INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "n INTEGER, r REAL, s TEXT, b BLOB, u)")));
}

void tst_SQLiteResult::cleanup()
{
    m_c.reset();
    m_dir.reset();
}

// Rows with n = 0 .. count-1.
void tst_SQLiteResult::fillRows(int count)
{
    QSqlQuery insert(m_c->db());
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO t (n) VALUES (?)")));
    for (int i = 0; i < count; ++i) {
        insert.addBindValue(i);
        QVERIFY(insert.exec());
    }
}

void tst_SQLiteResult::oneStatementPerQuery_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("two statements") << "SELECT 1; SELECT 2" << false;
    QTest::newRow("trailing separator and blanks") << "SELECT 1;  \n\t" << true;
    QTest::newRow("second statement after blanks") << "SELECT 1;\n  DELETE FROM t" << false;
}

void tst_SQLiteResult::oneStatementPerQuery()
{
    QFETCH(QString, sql);
    QFETCH(bool, accepted);
    QSqlQuery query(m_c->db());
    QCOMPARE(query.exec(sql), accepted);
    if (accepted) {
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        return;
    }
    QCOMPARE(query.lastError().driverText(),
             QStringLiteral("Unable to execute multiple statements at a time"));
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("21"));
}

void tst_SQLiteResult::parameterCountMismatch()
{
    QSqlQuery query(m_c->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t (n, s) VALUES (?, ?)")));
    query.addBindValue(1);
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Parameter count mismatch"));
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    QVERIFY(query.lastError().databaseText().isEmpty());
    QVERIFY(!query.isActive());

    // The statement stays prepared.
    query.addBindValue(1);
    query.addBindValue(QStringLiteral("one"));
    QVERIFY(query.exec());
    query.addBindValue(2);
    query.addBindValue(QStringLiteral("two"));
    query.addBindValue(3);
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Parameter count mismatch"));
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

void tst_SQLiteResult::namedPlaceholdersArePositional()
{
    QSqlQuery query(m_c->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t (n, s, u) VALUES (:n, :s, :n)")));
    query.bindValue(QStringLiteral(":s"), QStringLiteral("named"));
    query.bindValue(QStringLiteral(":n"), 42);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT n || s || u FROM t")).toString(),
             QStringLiteral("42named42"));
}

void tst_SQLiteResult::bindings_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QVariant>("readBack");

    const QByteArray blob("a\0b\xff", 4);
    QTest::newRow("null int") << QVariant(QVariant::Int) << "null" << QVariant(QVariant::String);
    QTest::newRow("null string") << QVariant(QString()) << "null" << QVariant(QVariant::String);
    QTest::newRow("blob") << QVariant(blob) << "blob" << QVariant(blob);
    QTest::newRow("int") << QVariant(-7) << "integer" << QVariant(qint64(-7));
    QTest::newRow("bool") << QVariant(true) << "integer" << QVariant(qint64(1));
    QTest::newRow("double") << QVariant(2.5) << "real" << QVariant(2.5);
    QTest::newRow("unsigned") << QVariant(4000000000u) << "integer"
                              << QVariant(qint64(4000000000LL));
    QTest::newRow("64-bit") << QVariant(qint64(1) << 40) << "integer" << QVariant(qint64(1) << 40);
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6, 7)))
                                   << "text" << QVariant(QStringLiteral("2024-02-03T04:05:06.007"));
    QTest::newRow("time") << QVariant(QTime(4, 5, 6, 7)) << "text"
                          << QVariant(QStringLiteral("04:05:06.007"));
    QTest::newRow("string") << QVariant(QStringLiteral("Ёлка €")) << "text"
                            << QVariant(QStringLiteral("Ёлка €"));
    QTest::newRow("date, as text")
        << QVariant(QDate(2024, 2, 3)) << "text" << QVariant(QStringLiteral("2024-02-03"));
}

void tst_SQLiteResult::bindings()
{
    QFETCH(QVariant, value);
    QFETCH(QString, storage);
    QFETCH(QVariant, readBack);
    QSqlQuery query(m_c->db());
    QVERIFY(query.prepare(QStringLiteral("SELECT typeof(v), v FROM (SELECT ? AS v)")));
    query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), storage);
    QCOMPARE(query.value(1).userType(), readBack.userType());
    QCOMPARE(query.value(1).isNull(), readBack.isNull());
    QCOMPARE(query.value(1), readBack);
}

// A bound text is stored as the same UTF-8, whichever way it reaches the database; halves of
// surrogate pairs standing alone are stored as SQLite's own translation makes them.
void tst_SQLiteResult::boundTextKeepsItsBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");
    const auto units = [](std::initializer_list<ushort> list) {
        QString text;
        for (const ushort u : list)
            text += QChar(u);
        return text;
    };
    QTest::newRow("empty") << QString("") << QByteArray("");
    QTest::newRow("ascii") << QString("12.500000000") << QByteArray("31322E353030303030303030");
    QTest::newRow("two and three bytes") << QStringLiteral("Ё€") << QByteArray("D081E282AC");
    QTest::newRow("pair") << units({0xD83D, 0xDE00}) << QByteArray("F09F9880");
    QTest::newRow("nul inside") << units({'a', 0, 'b'}) << QByteArray("610062");
    QTest::newRow("last unit") << units({0xFFFF}) << QByteArray("EFBFBF");
    QTest::newRow("lone high, then a letter") << units({0xD800, 'a'}) << QByteArray("F09081A1");
    QTest::newRow("lone high at the end") << units({'a', 0xD800}) << QByteArray("61EDA080");
    QTest::newRow("lone low") << units({0xDC00, 'a'}) << QByteArray("F09081A1");
    QTest::newRow("long") << QString(3000, QLatin1Char('x'))
                          << QByteArray(3000, 'x').toHex().toUpper();
}

void tst_SQLiteResult::boundTextKeepsItsBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);
    QSqlQuery query(m_c->db());
    QVERIFY(query.prepare(QStringLiteral("SELECT typeof(v), hex(v) FROM (SELECT ? AS v)")));
    query.addBindValue(text);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("text"));
    QCOMPARE(query.value(1).toString().toLatin1(), hex);
}

void tst_SQLiteResult::boundBlobOutlivesRebinding()
{
    fillRows(3);
    QSqlQuery query(m_c->db());
    QVERIFY(query.prepare(QStringLiteral("SELECT ?, n FROM t")));
    query.addBindValue(QByteArray(100, 'a'));
    QVERIFY(query.exec());
    QVERIFY(query.next());
    // The statement goes on with the blob bound at exec, which SQLite does not copy.
    query.bindValue(0, QByteArray("other"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toByteArray(), QByteArray(100, 'a'));
    QCOMPARE(query.value(1).toInt(), 1);

    // Texts likewise, ASCII and not, and one with a half of a surrogate pair.
    const QString texts[] = {QString(300, QLatin1Char('t')), QStringLiteral("Ёлка €"),
                             QString(QChar(0xD800)) + QStringLiteral("a")};
    for (const QString &text : texts) {
        QVERIFY(query.prepare(QStringLiteral("SELECT ?, n FROM t")));
        query.addBindValue(text);
        QVERIFY(query.exec());
        QVERIFY(query.next());
        const QString first = query.value(0).toString();
        query.bindValue(0, QStringLiteral("other"));
        QVERIFY(query.exec());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("other"));
        QVERIFY(query.prepare(QStringLiteral("SELECT ?, n FROM t")));
        query.addBindValue(text);
        QVERIFY(query.exec());
        QVERIFY(query.next());
        query.bindValue(0, QString(500, QLatin1Char('z')));
        QVERIFY(query.next());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), first);
        QCOMPARE(query.value(1).toInt(), 2);
    }
}

void tst_SQLiteResult::columnValuesAndRecord()
{
    QSqlQuery insert(m_c->db());
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO t (n, r, s, b, u) "
                                       "VALUES (NULL, 1.5, 'x', x'00ff', 3)")));
    QVERIFY(!insert.isSelect());
    QVERIFY(insert.record().isEmpty());

    QSqlQuery query(m_c->db());
    QVERIFY(query.exec(QStringLiteral("SELECT n, r, s, b, u, 2 AS \"two\" FROM t")));
    QVERIFY(query.isSelect());
    QVERIFY(query.next());
    // A NULL reads as a null string whatever the column's declared type.
    QVERIFY(query.isNull(0));
    QCOMPARE(query.value(0).userType(), int(QMetaType::QString));
    QCOMPARE(query.value(1), QVariant(1.5));
    QCOMPARE(query.value(2), QVariant(QStringLiteral("x")));
    QCOMPARE(query.value(3), QVariant(QByteArray("\x00\xff", 2)));
    QCOMPARE(query.value(4), QVariant(qint64(3)));
    QVERIFY(!query.value(6).isValid());
    QVERIFY(query.isNull(6));

    const QSqlRecord record = query.record();
    QCOMPARE(record.count(), 6);
    QCOMPARE(record.field(0).type(), QVariant::Int);
    QCOMPARE(record.field(1).type(), QVariant::Double);
    QCOMPARE(record.field(2).type(), QVariant::String);
    QCOMPARE(record.field(3).type(), QVariant::ByteArray);
    // Undeclared: the storage class of the first row.
    QCOMPARE(record.field(4).type(), QVariant::Int);
    QCOMPARE(record.fieldName(5), QStringLiteral("two"));

    QVERIFY(query.exec(QStringLiteral("SELECT u, s FROM t WHERE 0")));
    QVERIFY(query.isSelect());
    QCOMPARE(query.record().field(0).type(), QVariant::Invalid);
    QCOMPARE(query.record().field(1).type(), QVariant::String);
    QVERIFY(!query.next());
}

void tst_SQLiteResult::numericalPrecision_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("32-bit") << int(QSql::LowPrecisionInt32) << QVariant(2);
    QTest::newRow("64-bit") << int(QSql::LowPrecisionInt64) << QVariant(qint64(2));
    QTest::newRow("double") << int(QSql::LowPrecisionDouble) << QVariant(2.75);
    QTest::newRow("high") << int(QSql::HighPrecision) << QVariant(2.75);
}

void tst_SQLiteResult::numericalPrecision()
{
    QFETCH(int, policy);
    QFETCH(QVariant, value);
    QSqlQuery query(m_c->db());
    query.setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy(policy));
    QVERIFY(query.exec(QStringLiteral("SELECT 2.75, 5")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).userType(), value.userType());
    QCOMPARE(query.value(0), value);
    QCOMPARE(query.value(1), QVariant(qint64(5)));
}

void tst_SQLiteResult::countSizeAndInsertIds()
{
    QSqlQuery query(m_c->db());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t (n) VALUES (10)")));
    QCOMPARE(query.lastInsertId(), QVariant(qint64(1)));
    QCOMPARE(query.numRowsAffected(), 1);
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t (n) VALUES (11)")));
    QCOMPARE(query.lastInsertId(), QVariant(qint64(2)));
    QVERIFY(query.exec(QStringLiteral("UPDATE t SET n = n + 1")));
    QCOMPARE(query.numRowsAffected(), 2);

    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM t")));
    QCOMPARE(query.size(), -1);
    QVERIFY(query.next());
    QCOMPARE(query.value(0).userType(), int(QMetaType::LongLong));
    QCOMPARE(query.value(0).toInt(), 2);
}

void tst_SQLiteResult::forwardOnlyMovesForwardOnly()
{
    fillRows(5);
    QSqlQuery query(m_c->db());
    query.setForwardOnly(true);
    QVERIFY(query.exec(QStringLiteral("SELECT n FROM t ORDER BY n")));
    QVERIFY(query.seek(2));
    QCOMPARE(query.value(0).toInt(), 2);
    QVERIFY(!query.previous());
    QVERIFY(!query.first());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 3);
    QVERIFY(query.last());
    QCOMPARE(query.at(), 4);
    QCOMPARE(query.value(0).toInt(), 4);
    QVERIFY(!query.next());
    QVERIFY(!query.seek(0));
}

void tst_SQLiteResult::emptyResultHasNoLastRow_data()
{
    QTest::addColumn<bool>("forwardOnly");
    QTest::newRow("scrollable") << false;
    QTest::newRow("forward only") << true;
}

// Qt's own driver reports success here while standing on no row.
void tst_SQLiteResult::emptyResultHasNoLastRow()
{
    QFETCH(bool, forwardOnly);
    QSqlQuery query(m_c->db());
    query.setForwardOnly(forwardOnly);
    QVERIFY(query.exec(QStringLiteral("SELECT n FROM t")));
    QVERIFY(!query.last());
    QVERIFY(!query.isValid());
}

void tst_SQLiteResult::scrollableReadsBackFromCache()
{
    fillRows(300);
    QSqlQuery query(m_c->db());
    QVERIFY(query.exec(QStringLiteral("SELECT n FROM t ORDER BY n")));
    QVERIFY(query.seek(150));
    QCOMPARE(query.value(0).toInt(), 150);
    QVERIFY(query.last());
    QCOMPARE(query.at(), 299);
    QVERIFY(!query.next());
    // Once cached, rows do not come from the database again.
    QVERIFY(m_c->exec(QStringLiteral("UPDATE t SET n = -1")));
    QVERIFY(query.first());
    QCOMPARE(query.value(0).toInt(), 0);
    QVERIFY(query.seek(299));
    QCOMPARE(query.value(0).toInt(), 299);
    QVERIFY(query.previous());
    QCOMPARE(query.value(0).toInt(), 298);
    QVERIFY(!query.seek(300));
}

void tst_SQLiteResult::statementErrors()
{
    QSqlQuery query(m_c->db());
    QVERIFY(!query.exec(QStringLiteral("SELEC 1")));
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Unable to execute statement"));
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("1"));
    QVERIFY(query.lastError().databaseText().contains(QLatin1String("syntax error")));
    // The failed statement is gone; executing again has nothing to run.
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Unable to fetch row"));
    QCOMPARE(query.lastError().databaseText(), QStringLiteral("No query"));

    QVERIFY(m_c->exec(QStringLiteral("CREATE TABLE u (k TEXT UNIQUE)")));
    QVERIFY(m_c->exec(QStringLiteral("INSERT INTO u VALUES ('a')")));
    QVERIFY(!query.exec(QStringLiteral("INSERT INTO u VALUES ('a')")));
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Unable to fetch row"));
    QCOMPARE(query.lastError().type(), QSqlError::ConnectionError);
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("19"));
    QVERIFY(query.lastError().databaseText().contains(QLatin1String("UNIQUE")));
    QVERIFY(!query.isActive());
}

void tst_SQLiteResult::finishReleasesTheStatement()
{
    fillRows(3);
    QSqlQuery reading(m_c->db());
    QVERIFY(reading.exec(QStringLiteral("SELECT n FROM t")));
    QVERIFY(reading.next());
    QVERIFY(!m_c->exec(QStringLiteral("DROP TABLE t")));
    reading.finish();
    QVERIFY(!reading.isActive());
    QVERIFY(m_c->exec(QStringLiteral("DROP TABLE t")));
}

QTEST_GUILESS_MAIN(tst_SQLiteResult)
#include "tst_sqliteresult.moc"
