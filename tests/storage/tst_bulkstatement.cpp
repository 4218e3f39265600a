#include "storage/bulkstatement.h"
#include "testconnection.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

// Values read through the driver's handle come out as the generic query layer gives them,
// as text, as UTF-8 and as whole numbers.
class tst_BulkStatement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void values_data();
    void values();
    void manyNumbers();

private:
    // Stores the values and compares what both ways read of each; false after a failure.
    bool sameAsQuery(const QVariantList &values);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConnection> m_c;
};

void tst_BulkStatement::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_BulkStatement::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_c = std::make_unique<TestConnection>(m_dir->filePath(QStringLiteral("b.db")));
    QVERIFY(m_c->opened());
    QVERIFY(m_c->exec(QStringLiteral("CREATE TABLE t (f0 INTEGER PRIMARY KEY, f1)")));
}

void tst_BulkStatement::cleanup()
{
    m_c.reset();
    m_dir.reset();
}

void tst_BulkStatement::values_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");

    // The text is what QSqlQuery gives, except that stored bytes that are no well-formed UTF-8
    // are decoded by Qt.
    const auto row = [](const char *name, const char *sql, const char *text) {
        QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(text);
    };
    row("integer", "42", "42");
    row("negative integer", "-7", "-7");
    row("largest integer", "9223372036854775807", "9223372036854775807");
    row("smallest integer", "-9223372036854775808", "-9223372036854775808");
    row("whole real", "1234567.0", "1234567");
    row("negative zero, stored as zero", "-0.0", "0");
    row("two decimals", "19.99", "19.99");
    row("negative decimals", "-2.25", "-2.25");
    row("below one", "0.05", "0.05");
    row("smallest decimal form", "0.0001", "0.0001");
    row("exponent form", "0.00001", "1e-05");
    row("sum that is no short decimal", "0.1 + 0.2", "0.30000000000000004");
    row("fifteen digits", "12345678901.2345", "12345678901.2345");
    row("sixteen digits", "123456789012.3456", "123456789012.3456");
    row("large real", "1e20", "1e+20");
    row("large with decimals", "999999999999999.5", "999999999999999.5");
    row("tiny", "2.5e-300", "2.5e-300");
    row("third", "1.0 / 3", "0.3333333333333333");
    row("null", "NULL", "");
    row("empty text", "''", "");
    row("quotes", "'say \"\"hi\"\"'", "say \"\"hi\"\"");
    row("cyrillic and emoji", "'ёж 😀'", "ёж 😀");
    row("number in text", "' 12 '", " 12 ");
    row("text starting with a number", "'12abc'", "12abc");
    row("byte-order mark first", "CAST(x'efbbbf41' AS TEXT)", "A");
    row("byte-order mark later", "CAST(x'41efbbbf' AS TEXT)", "A\xef\xbb\xbf");
    row("cut sequence", "CAST(x'41c3' AS TEXT)", "A\xc3");
    row("encoded surrogate", "CAST(x'eda080' AS TEXT)", "\xed\xa0\x80");
    row("overlong", "CAST(x'c0af' AS TEXT)", "\xc0\xaf");
    row("blob", "x'6162'", "ab");
}

void tst_BulkStatement::values()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QVERIFY(m_c->exec(QStringLiteral("INSERT INTO t (f1) VALUES (%1)").arg(sql)));
    bulkStatement statement(m_c->db(), QStringLiteral("SELECT f1 FROM t"));
    QVERIFY(statement.isValid());
    QVERIFY(statement.next());
    QCOMPARE(statement.text(0), text);
    QByteArray utf8("x");
    statement.appendText(0, &utf8);
    QCOMPARE(utf8, "x" + text.toUtf8());
    QCOMPARE(statement.integer(0), text.toLongLong());
    QVERIFY(!statement.next());
    QVERIFY(statement.error().isEmpty());
    QVERIFY(sameAsQuery({}));
}

// Numbers as they are stored: prices and amounts of a few decimals, results of arithmetic,
// and any bit pattern.
void tst_BulkStatement::manyNumbers()
{
    QRandomGenerator random(20240611);
    QVariantList values;
    for (int i = 0; i < 20000; ++i) {
        const qint64 whole = qint64(random.generate64() >> random.bounded(10, 64));
        const double scale = std::pow(10.0, random.bounded(0, 12));
        values << (random.bounded(2) ? -1 : 1) * (whole / scale);
        values << random.bounded(1000000) / 100.0 * random.bounded(1000) / 7.0;
        quint64 bits = random.generate64();
        double any = 0;
        std::memcpy(&any, &bits, sizeof(any));
        if (std::isfinite(any))
            values << any;
    }
    QVERIFY(sameAsQuery(values));
}

bool tst_BulkStatement::sameAsQuery(const QVariantList &values)
{
    QSqlDatabase db = m_c->db();
    QSqlQuery insert(db);
    if (!db.transaction() || !insert.prepare(QStringLiteral("INSERT INTO t (f1) VALUES (?)")))
        return false;
    for (const QVariant &value : values) {
        insert.addBindValue(value);
        if (!insert.exec())
            return false;
    }
    if (!db.commit())
        return false;
    QSqlQuery query(m_c->db());
    bulkStatement statement(m_c->db(), QStringLiteral("SELECT f1 FROM t ORDER BY f0"));
    if (!query.exec(QStringLiteral("SELECT f1 FROM t ORDER BY f0")))
        return false;
    int rows = 0;
    while (query.next()) {
        ++rows;
        if (!statement.next())
            return false;
        const QString expected = query.value(0).toString();
        QByteArray utf8;
        statement.appendText(0, &utf8);
        const auto failed = [&](const QString &got) {
            qWarning("row %d: %s read as %s", rows, qPrintable(expected), qPrintable(got));
            return false;
        };
        // Stored texts that are not well-formed UTF-8 are decoded by Qt, not by the database.
        if (query.value(0).userType() == QMetaType::Double && statement.text(0) != expected)
            return failed(statement.text(0));
        if (utf8 != statement.text(0).toUtf8())
            return failed(QString::fromUtf8(utf8));
        if (statement.integer(0) != expected.toLongLong())
            return failed(QString::number(statement.integer(0)));
    }
    return !statement.next() && statement.error().isEmpty() && rows > 0;
}

QTEST_GUILESS_MAIN(tst_BulkStatement)
#include "tst_bulkstatement.moc"
