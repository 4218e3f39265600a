#include "derafixture.h"

#include <QTest>

// Record ids behind filter texts (8), tag lists (30) and sums stored into parents (26).
class tst_DeraValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void filterValues_data();
    void filterValues();
    void tags_data();
    void tags();
    void sums_data();
    void sums();

private:
    QStringList single(Enums::RCode code, const QString &payload);

    std::unique_ptr<deraFixture> m_f;
};

void tst_DeraValues::initTestCase()
{
    TestConnection::registerDriver();
}

// Besides the shop: parents (60) with a Number total f1 and a Number f2 that has no column
// in the database, children (61) linked to a parent by f1 with an amount f2, and tag texts
// (50) in f1.
void tst_DeraValues::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
    // The table of the parents is made before their field 2 exists.
    omObject *parents = m_f->structure.AddObject(60);
    testStructure::AddField(parents, Enums::FT_Number, 1);
    omObject *children = m_f->structure.AddObject(61);
    testStructure::AddLink(children, 1, 60);
    testStructure::AddField(children, Enums::FT_Number, 2);
    static_cast<omStringField *>(
        testStructure::AddField(m_f->structure.AddObject(50), Enums::FT_String, 1))
        ->subtype = Enums::ST_Tags;
    QCOMPARE(m_f->createTables(), QString());
    testStructure::AddField(parents, Enums::FT_Number, 2);

    const QStringList one = {QStringLiteral("f1")};
    const QStringList two = {QStringLiteral("f1"), QStringLiteral("f2")};
    QVERIFY(m_f->insert(QStringLiteral("t60"), one, {9}));
    QVERIFY(m_f->insert(QStringLiteral("t60"), one, {9}));
    QVERIFY(m_f->insert(QStringLiteral("t61"), two, {1, 1.5}));
    QVERIFY(m_f->insert(QStringLiteral("t61"), two, {1, 2.25}));
    QVERIFY(m_f->insert(QStringLiteral("t50"), one, {"red, blue"}));
    QVERIFY(m_f->insert(QStringLiteral("t50"), one, {"blue,green"}));
    QVERIFY(m_f->insert(QStringLiteral("t50"), one, {" , red,Blue"}));
    // A second maker of the same name, and one whose name holds double quotes.
    QVERIFY(m_f->insert(QStringLiteral("t7"), one, {"Acme"}));
    QVERIFY(m_f->insert(QStringLiteral("t7"), one, {"Best \"Tools\""}));
    QVERIFY(m_f->insert(QStringLiteral("t7"), one, {"Smith; Sons;"}));
}

void tst_DeraValues::cleanup()
{
    m_f.reset();
}

QStringList tst_DeraValues::single(Enums::RCode code, const QString &payload)
{
    QStringList got;
    for (const engineAnswer &a : m_f->single(code, payload))
        got << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    return got;
}

void tst_DeraValues::filterValues_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("text of two records: the first") << "3;7;1;Acme" << QStringList{"8 3||:1"};
    QTest::newRow("record carried after ##, no look-up")
        << "3;7;1;Whatever##7##12" << QStringList{"8 3||:12"};
    QTest::newRow("another object after ##: the text is looked up")
        << "3;7;1;Zenith##9##1" << QStringList{"8 3||:2"};
    QTest::newRow("no record has the text") << "3;7;1;Nobody" << QStringList{"8 3||:-1"};
    QTest::newRow("groups and items in order")
        << "3;7;1;Bolt||;10;7;2;Osaka|||3;7;1;Zenith" << QStringList{"8 3||:3||;10||:2|||3||:2"};
    QTest::newRow("double quotes doubled by the panel")
        << "3;7;1;Best \"\"Tools\"\"" << QStringList{"8 3||:5"};
    QTest::newRow("double quotes as typed") << "3;7;1;Best \"Tools\"" << QStringList{"8 3||:5"};
    QTest::newRow("semicolons in the text are the text's own")
        << "3;7;1;Smith; Sons;||;3;7;1;Acme" << QStringList{"8 3||:6||;3||:1"};
    QTest::newRow("item of three parts")
        << "3;7;1||;3;7;1;Acme" << QStringList{"-8 Wrong request format"};
    QTest::newRow("field the object lacks")
        << "3;7;9;Acme" << QStringList{"-8 Wrong request format"};
}

void tst_DeraValues::filterValues()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QCOMPARE(single(Enums::RC_FilterData, payload), answers);
}

void tst_DeraValues::tags_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("tags in record order, trimmed, once each")
        << "16;50;1" << QStringList{"30 16||;red||:blue||:green||:Blue"};
    QTest::newRow("empty field id part") << "16;50;" << QStringList{"30 "};
    QTest::newRow("field the object lacks") << "16;50;4" << QStringList{"-30 Wrong request format"};
}

void tst_DeraValues::tags()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QCOMPARE(single(Enums::RC_Tags, payload), answers);
}

void tst_DeraValues::sums_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");
    // Parent 1 of t60, parent 2 of t60, maker 1 of t7; 9 where nothing was stored.
    QTest::addColumn<QString>("stored");

    const QString parent1 = QStringLiteral("1||;t61||;2||;1||;60||;1||;1||;2");
    const QString parent2 = QStringLiteral("1||;t61||;2||;1||;60||;1||;2||;2");
    QTest::newRow("children 1.5 and 2.25, none")
        << parent1 + "|||" + parent2 << QStringList{"26 "} << "3.75 0 0";
    QTest::newRow("one decimal") << "1||;t61||;2||;1||;60||;1||;1||;1" << QStringList{"26 "}
                                 << "3.8 9 0";
    QTest::newRow("through a link table")
        << "2||;t5||;2||;t5_7||;1||;2||;7||;4||;1||;2" << QStringList{"26 "} << "9 9 3.75";
    QTest::newRow("second item of seven fields: the first stays stored")
        << parent1 + "|||1||;t61||;2||;1||;60||;1||;2" << QStringList{"-116 Wrong request format"}
        << "3.75 9 0";
    QTest::newRow("link-table item of nine fields")
        << "2||;t5||;2||;t5_7||;1||;2||;7||;4||;1" << QStringList{"-116 Wrong request format"}
        << "9 9 0";
    QTest::newRow("kind other than 1 and 2") << "3||;t61||;2||;1||;60||;1||;1||;2"
                                             << QStringList{"-116 Wrong request format"} << "9 9 0";
    QTest::newRow("write that fails is told, the items after it still run")
        << "1||;t61||;2||;1||;60||;2||;1||;2|||" + parent1 << QStringList{"-116 Data write error"}
        << "3.75 9 0";
}

void tst_DeraValues::sums()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QFETCH(QString, stored);
    QCOMPARE(single(Enums::RC_CalcSum, payload), answers);
    const QString values =
        QStringList{
            m_f->connection().scalar(QStringLiteral("SELECT f1 FROM t60 WHERE f0=1")).toString(),
            m_f->connection().scalar(QStringLiteral("SELECT f1 FROM t60 WHERE f0=2")).toString(),
            m_f->connection().scalar(QStringLiteral("SELECT f4 FROM t7 WHERE f0=1")).toString()}
            .join(QLatin1Char(' '));
    QCOMPARE(values, stored);
}

QTEST_GUILESS_MAIN(tst_DeraValues)
#include "tst_deravalues.moc"
