#include "derafixture.h"

#include <QTest>

// Request texts that try to change a statement: each is refused, or taken as plain data, and
// the database is the same afterwards.
class tst_DeraHarden : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedOrPlainData_data();
    void refusedOrPlainData();

private:
    QString state() const;

    std::unique_ptr<deraFixture> m_f;
};

void tst_DeraHarden::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DeraHarden::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
}

void tst_DeraHarden::cleanup()
{
    m_f.reset();
}

// Rows of the goods, the makers' stored totals and the schema.
QString tst_DeraHarden::state() const
{
    return QStringList{
        QString::number(m_f->count(QStringLiteral("t5"))),
        m_f->connection().scalar(QStringLiteral("SELECT TOTAL(f4) FROM t7")).toString(),
        m_f->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toString()}
        .join(QLatin1Char(' '));
}

void tst_DeraHarden::refusedOrPlainData_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    auto list = [](const QString &table, const QString &columns, const QString &filter,
                   const QString &sort) {
        return QStringList{
            QStringLiteral("5"), QStringLiteral("L"), table, columns, filter, QString(), sort}
            .join(Str::Sep2());
    };
    const QString t5 = QStringLiteral("t5");
    const QString ids = QStringLiteral("5||.0");
    const QStringList refused = {"-4 Wrong request format", "4 "};
    auto filtered = [&](const char *name, const QString &filter) {
        QTest::newRow(name) << int(Enums::RC_List) << list(t5, ids, filter, QString()) << refused;
    };
    filtered("text filter closing an id list", QStringLiteral("1||,1||.X||:102||,0) OR (1=1||.-1"));
    filtered("id list with a union", QStringLiteral("102||,1 UNION SELECT 1||.-1"));
    filtered("number half with a condition", QStringLiteral("2||,2||.>=0 OR 1=1;"));
    filtered("number half closing a bracket", QStringLiteral("2||,2||.;<1) OR (1=1"));
    filtered("number half of an operator not in the list", QStringLiteral("2||,2||.LIKE 1;"));
    filtered("date half with a condition", QStringLiteral("3||,6||.0 OR 1=1;"));
    filtered("field id with a condition", QStringLiteral("8||,8 OR 1=1||.A"));
    filtered("field the object lacks", QStringLiteral("8||,12||.A"));
    filtered("link-to-field step with a table", QStringLiteral("26||,14||.3||^7 t5||^1||^1||^A"));

    auto sorted = [&](const char *name, const QString &sort) {
        QTest::newRow(name) << int(Enums::RC_List) << list(t5, ids, QString(), sort) << refused;
    };
    sorted("direction with a statement", QStringLiteral("0:1:ASC;DELETE FROM t5"));
    sorted("sort field with a condition", QStringLiteral("0:1 OR 1:ASC"));
    sorted("linked object with a table", QStringLiteral("0:3:ASC:7 t5:1"));

    QTest::newRow("table name with a semicolon")
        << int(Enums::RC_List) << list(QStringLiteral("t5;"), ids, QString(), QString()) << refused;
    QTest::newRow("column with a statement")
        << int(Enums::RC_List)
        << list(t5, QStringLiteral("5||.0; DROP TABLE t5"), QString(), QString()) << refused;
    QTest::newRow("detail column with a table")
        << int(Enums::RC_List) << QStringLiteral("5||;D||;1||;5||.1 FROM t7--") << refused;
    QTest::newRow("value equal to a column name")
        << int(Enums::RC_List) << list(t5, ids, QStringLiteral("8||,8||.f0"), QString())
        << QStringList{"4 L||;7||;1||;1||;7"};
    QTest::newRow("value closing its quotes")
        << int(Enums::RC_List)
        << list(t5, ids, QStringLiteral("8||,8||.A\" OR \"1\"=\"1"), QString())
        << QStringList{"4 L||;7||;0||;1||;"};

    QTest::newRow("filter value closing its quotes")
        << int(Enums::RC_FilterData) << QStringLiteral("3;7;1;x\" OR \"1\"=\"1")
        << QStringList{"8 3||:-1"};
    QTest::newRow("filter value object id with a comment")
        << int(Enums::RC_FilterData) << QStringLiteral("3;7 --;1;Acme")
        << QStringList{"-8 Wrong request format"};
    QTest::newRow("tag field with a statement")
        << int(Enums::RC_Tags) << QStringLiteral("4;5;1 FROM t5--")
        << QStringList{"-30 Wrong request format"};
    QTest::newRow("sum over a table with a statement")
        << int(Enums::RC_CalcSum) << QStringLiteral("1||;t5;DELETE FROM t5||;2||;3||;7||;4||;1||;2")
        << QStringList{"-116 Wrong request format"};
    QTest::newRow("sum for a parent record with a condition")
        << int(Enums::RC_CalcSum)
        << QStringLiteral("2||;t5||;2||;t5_7||;1||;2||;7||;4||;1 OR 1=1||;2") << QStringList{"26 "};
}

void tst_DeraHarden::refusedOrPlainData()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);

    const QString before = state();
    const QList<engineAnswer> got = code == Enums::RC_List
                                        ? m_f->batch(Enums::RCode(code), payload)
                                        : m_f->single(Enums::RCode(code), payload);
    QStringList written;
    for (const engineAnswer &a : got)
        written << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    QCOMPARE(written, answers);
    QCOMPARE(state(), before);
}

QTEST_GUILESS_MAIN(tst_DeraHarden)
#include "tst_deraharden.moc"
