#include "testconnection.h"

#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class tst_SQLiteUnicode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void functions_data();
    void functions();
    void likeErrors();
    void functionsSurviveReopen();
    void nocase_data();
    void nocase();
    void localeOrder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestConnection> m_c;
};

void tst_SQLiteUnicode::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_SQLiteUnicode::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_c = std::make_unique<TestConnection>(m_dir->filePath(QStringLiteral("u.db")));
    QVERIFY(m_c->opened());
}

void tst_SQLiteUnicode::cleanup()
{
    m_c.reset();
    m_dir.reset();
}

void tst_SQLiteUnicode::functions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");

    const auto text = [](const char *value) { return QVariant(QString::fromUtf8(value)); };
    const QVariant yes(qint64(1));
    const QVariant no(qint64(0));
    QTest::newRow("upper") << "upper('ёж straße')" << text("ЁЖ STRASSE");
    QTest::newRow("lower") << "lower('ÄÖ ДОМ')" << text("äö дом");
    QTest::newRow("fold") << "fold('ΣΑΣ Äb')" << text("σασ äb");
    QTest::newRow("title") << "title('hello wORLD ёлка o''neil')"
                           << text("Hello World Ёлка O'Neil");
    QTest::newRow("unaccent") << "unaccent('Crème brûlée Ёлка')" << text("Creme brulee Елка");
    QTest::newRow("upper of a number") << "upper(12)" << text("12");
    QTest::newRow("upper of empty text") << "upper('')" << text("");
    QTest::newRow("upper of NULL") << "upper(NULL)" << QVariant(QVariant::String);
    QTest::newRow("unaccent of NULL") << "unaccent(NULL)" << QVariant(QVariant::String);
    QTest::newRow("unicode version") << "unicode_version()" << text("13.0");
    QTest::newRow("like, other case") << "'ДОМ' LIKE 'д%'" << yes;
    QTest::newRow("like, one character") << "'Straße' LIKE 'STRA_E'" << yes;
    QTest::newRow("like, surrogate pair is one") << "'😀x' LIKE '_X'" << yes;
    QTest::newRow("like, no match") << "'ab' LIKE 'a_c'" << no;
    QTest::newRow("like, backtracking") << "'aXbXcx' LIKE '%x%X'" << yes;
    QTest::newRow("like, literal after percent found late") << "'xxAxAB' LIKE '%ab'" << yes;
    QTest::newRow("like, literal after percent missing") << "'xxaxa' LIKE '%AB'" << no;
    QTest::newRow("like, escape after percent") << "'x%b' LIKE '%\\%b' ESCAPE '\\'" << yes;
    QTest::newRow("like, escape after percent missing") << "'xb' LIKE '%\\%b' ESCAPE '\\'" << no;
    QTest::newRow("like, empty text") << "'' LIKE '%'" << yes;
    QTest::newRow("like, empty against one") << "'' LIKE '_'" << no;
    QTest::newRow("like, escaped percent") << "'a%' LIKE 'a\\%' ESCAPE '\\'" << yes;
    QTest::newRow("like, escaped percent is literal") << "'abc' LIKE 'a\\%' ESCAPE '\\'" << no;
    QTest::newRow("like, percent as escape") << "'a_' LIKE 'a%_' ESCAPE '%'" << yes;
    QTest::newRow("like, trailing escape") << "'a' LIKE 'a\\' ESCAPE '\\'" << no;
    QTest::newRow("like, NULL") << "NULL LIKE 'x'" << QVariant(QVariant::String);
    QTest::newRow("not like") << "'Ёж' NOT LIKE 'ёЖ'" << no;
}

void tst_SQLiteUnicode::functions()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    QSqlQuery query(m_c->db());
    QVERIFY2(query.exec(QStringLiteral("SELECT ") + sql), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).isNull(), expected.isNull());
    QCOMPARE(query.value(0), expected);
}

void tst_SQLiteUnicode::likeErrors()
{
    QSqlQuery query(m_c->db());
    QVERIFY(!query.exec(QStringLiteral("SELECT 'x' LIKE 'x' ESCAPE 'ab'")));
    QVERIFY(query.lastError().databaseText().contains(QLatin1String("single character")));
    const QString longPattern = QString(50001, QLatin1Char('a'));
    QVERIFY(!query.exec(QStringLiteral("SELECT 'x' LIKE '%1'").arg(longPattern)));
    QVERIFY(query.lastError().databaseText().contains(QLatin1String("too complex")));
}

void tst_SQLiteUnicode::functionsSurviveReopen()
{
    const QString sql = QStringLiteral("SELECT upper('ёж'), lower('ÄÖ'), unaccent('Crème')");
    for (int round = 0; round < 2; ++round) {
        QSqlQuery query(m_c->db());
        QVERIFY(query.exec(sql));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ЁЖ"));
        QCOMPARE(query.value(1).toString(), QStringLiteral("äö"));
        QCOMPARE(query.value(2).toString(), QStringLiteral("Creme"));
        m_c->db().close();
        QVERIFY(m_c->db().open());
    }
    // A second connection opened while the first is open gets them too.
    TestConnection other(m_dir->filePath(QStringLiteral("other.db")));
    QCOMPARE(other.scalar(QStringLiteral("SELECT upper('ёж')")).toString(), QStringLiteral("ЁЖ"));
}

void tst_SQLiteUnicode::nocase_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8 database") << "UTF-8";
    QTest::newRow("UTF-16 database") << "UTF-16le";
}

void tst_SQLiteUnicode::nocase()
{
    QFETCH(QString, encoding);
    QVERIFY(m_c->exec(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding)));
    QVERIFY(m_c->exec(QStringLiteral("CREATE TABLE w (x TEXT COLLATE NOCASE UNIQUE)")));
    QCOMPARE(m_c->scalar(QStringLiteral("PRAGMA encoding")).toString().toUpper(),
             encoding.toUpper());
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT 'ДОМ' = 'дом' COLLATE NOCASE")).toInt(), 1);
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT 'ДОМ' = 'дом'")).toInt(), 0);
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT 'Äb' < 'äc' COLLATE NOCASE")).toInt(), 1);
    QVERIFY(m_c->exec(QStringLiteral("INSERT INTO w VALUES ('Ёлка')")));
    QVERIFY(!m_c->exec(QStringLiteral("INSERT INTO w VALUES ('ёЛКА')")));
    QCOMPARE(m_c->scalar(QStringLiteral("SELECT count(*) FROM w WHERE x = 'ЁЛКА'")).toInt(), 1);
}

void tst_SQLiteUnicode::localeOrder()
{
    QStringList words = {QStringLiteral("zebra"),  QStringLiteral("Ärger"), QStringLiteral("apple"),
                         QStringLiteral("Émile"),  QStringLiteral("Eve"),   QStringLiteral("ёж"),
                         QStringLiteral("яблоко"), QStringLiteral("Zoo"),   QStringLiteral("école"),
                         QStringLiteral("ESCAPE")};
    QVERIFY(m_c->exec(QStringLiteral("CREATE TABLE w (x TEXT)")));
    QSqlQuery insert(m_c->db());
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO w VALUES (?)")));
    for (const QString &word : qAsConst(words)) {
        insert.addBindValue(word);
        QVERIFY(insert.exec());
    }
    QStringList expected = words;
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QStringList binary = words;
    std::sort(binary.begin(), binary.end());
    QVERIFY2(expected != binary, "the fixed locale of this test does not sort by code point");

    QSqlQuery query(m_c->db());
    QVERIFY(query.exec(QStringLiteral("SELECT x FROM w ORDER BY x COLLATE LOCALE")));
    QStringList ordered;
    while (query.next())
        ordered << query.value(0).toString();
    QCOMPARE(ordered, expected);
}

int main(int argc, char *argv[])
{
    // A fixed locale whose collation is not code-point order; it is read before Qt starts.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    tst_SQLiteUnicode test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqliteunicode.moc"
