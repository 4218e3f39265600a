#include "derafixture.h"

#include <QTest>

#include <algorithm>

// Filter and sort strings checked by the records a list page returns from a fixture database.
class tst_DeraFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsOfFilterAndOrder_data();
    void rowsOfFilterAndOrder();

private:
    std::unique_ptr<deraFixture> m_f;
};

void tst_DeraFilter::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DeraFilter::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
}

void tst_DeraFilter::cleanup()
{
    m_f.reset();
}

void tst_DeraFilter::rowsOfFilterAndOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("ids");
    // Without an order the rows are compared as a set.
    QTest::addColumn<bool>("ordered");

    const QString t5 = QStringLiteral("t5");
    auto row = [&](const char *name, const QString &filter, const QString &sort, const char *ids,
                   bool ordered = false) {
        QTest::newRow(name) << t5 << filter << sort << QString::fromLatin1(ids) << ordered;
    };
    row("empty filter", QString(), QString(), "1,2,3,4,5,6,7");
    row("position item alone", QStringLiteral("100||,57||.-1"), QString(), "1,2,3,4,5,6,7");
    row("id list", QStringLiteral("102||,4,1,2||.-1"), QString(), "1,2,4");
    row("empty id list", QStringLiteral("102||,||.-1"), QString(), "");
    row("number from", QStringLiteral("2||,2||.>=5;"), QString(), "3,4,5");
    row("number below", QStringLiteral("2||,2||.;<10"), QString(), "1,2,4,5,6,7");
    row("number range", QStringLiteral("2||,2||.>=5;<10"), QString(), "4,5");
    row("number not equal", QStringLiteral("2||,2||.!=5;"), QString(), "1,2,3,5,6,7");
    row("date up to", QStringLiteral("3||,6||.;2459010"), QString(), "1,2");
    row("date from, day and month not read", QStringLiteral("3||,6||.2459030;;5;3"), QString(),
        "4,5,6,7");
    row("combination any item", QStringLiteral("21||,9||.0||+#a##b#"), QString(), "1,2,4");
    row("combination all items", QStringLiteral("21||,9||.1||+#a##b#"), QString(), "1");
    row("string begins", QStringLiteral("1||,1||.AP*"), QString(), "1,2");
    row("string contains", QStringLiteral("1||,1||.AN"), QString(), "3");
    row("string begins, none", QStringLiteral("1||,1||.AN*"), QString(), "");
    row("double quote in a string", QStringLiteral("1||,1||.SAY \"Y"), QString(), "5");
    row("double quote in a text", QStringLiteral("4||,11||.SAID \"HI\""), QString(), "1");
    row("switch blank variant", QStringLiteral("8||,8||."), QString(), "2");
    row("switch variant", QStringLiteral("8||,8||.A"), QString(), "1,4");
    row("value equal to a column name", QStringLiteral("8||,8||.f0"), QString(), "7");
    row("object link", QStringLiteral("10||,3||.2"), QString(), "2,7");
    row("empty link", QStringLiteral("10||,3||.-1"), QString(), "3,4,6");
    row("empty link after another item", QStringLiteral("1||,1||.AN||:10||,3||.-1"), QString(),
        "3");
    row("tags", QStringLiteral("1||.8||,4||.RED,BLUE"), QString(), "1,2,5");
    row("item without value separator ignored", QStringLiteral("1||,1AP||:8||,8||.A"), QString(),
        "1,4");
    row("empty number halves add nothing", QStringLiteral("1||,1||.A||:2||,2||.;||:8||,8||.A"),
        QString(), "1");
    row("link to field", QStringLiteral("26||,14||.3||^7||^1||^1||^ACM"), QString(), "1");
    row("link to field, two steps",
        QStringLiteral("26||,14||.3||^7||^3||^10||^x||*3||^9||^1||^1||^JAP"), QString(), "2,7");
    row("link to field, empty link", QStringLiteral("26||,14||.3||^7||^1||^10||^-1"), QString(),
        "3,4,6");
    row("link to field, empty second link",
        QStringLiteral("26||,14||.3||^7||^3||^10||^x||*3||^9||^1||^10||^-1"), QString(), "5");

    row("text order with a filter", QStringLiteral("2||,2||.>=5;"), QStringLiteral("0:1:DESC"),
        "5,4,3", true);
    row("order through a link", QString(), QStringLiteral("1:3:ASC:7:2"), "3,4,6,5,2,7,1", true);
    row("two keys through links to the same object", QString(),
        QStringLiteral("0:3:ASC:7:1||:0:10:DESC:7:1"), "3,4,6,1,5,7,2", true);
    row("plain key, then a linked one", QString(), QStringLiteral("1:2:DESC||:0:3:ASC:7:1"),
        "3,5,4,7,6,2,1", true);
    row("plain key, linked second key", QString(), QStringLiteral("0:8:ASC||:0:3:DESC:7:1"),
        "2,6,1,4,5,3,7", true);
    row("equal values keep one order", QString(), QStringLiteral("0:8:DESC"), "7,5,3,4,1,6,2",
        true);
    row("key of two parts adds no order", QString(), QStringLiteral("0:3"), "1,2,3,4,5,6,7");
    QTest::newRow("link table") << QStringLiteral("t5_7") << QStringLiteral("2||,3||.>=0.5;")
                                << QStringLiteral("1:3:DESC") << QStringLiteral("3,1") << true;
}

void tst_DeraFilter::rowsOfFilterAndOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, filter);
    QFETCH(QString, sort);
    QFETCH(QString, ids);
    QFETCH(bool, ordered);

    const int objectId = table == QLatin1String("t5") ? 5 : 20;
    QStringList got = m_f->listIds(table, objectId, filter, sort);
    QStringList expected = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!ordered) {
        auto byNumber = [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); };
        std::sort(got.begin(), got.end(), byNumber);
        std::sort(expected.begin(), expected.end(), byNumber);
    }
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(tst_DeraFilter)
#include "tst_derafilter.moc"
