#include "derafixture.h"

#include <QTest>

// List pages over 2,000 numbered records: paging, positioning, totals and chained columns.
class tst_DeraList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void emptyTable();
    void filterMatchingNothing();
    void refusedPaging_data();
    void refusedPaging();
    void failedRead_data();
    void failedRead();
    void totals_data();
    void totals();
    void chainedColumnsOverALargePage();
    void linkObjectPage_data();
    void linkObjectPage();
    void countsFollowWrites_data();
    void countsFollowWrites();

private:
    QList<engineAnswer> listThenDetail(const QString &filter, const QString &paging,
                                       const QString &columns = QStringLiteral("40||.0"),
                                       const QString &sort = QStringLiteral("1:1:ASC"));

    std::unique_ptr<deraFixture> m_f;
};

namespace {
constexpr int Records = 2000;

QString request(const QStringList &fields)
{
    return fields.join(Str::Sep2());
}
} // namespace

void tst_DeraList::initTestCase()
{
    TestConnection::registerDriver();
}

// Object 40: f1 the number i, f2 half of it, f3 a link to one of the ten names of object 41,
// empty for every eleventh record. Object 42 has no records. Object 43 links records of 40 and
// 41 in the table t40_41, with a remark f3.
void tst_DeraList::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    omObject *numbers = m_f->structure.AddObject(40);
    testStructure::AddField(numbers, Enums::FT_Number, 1);
    testStructure::AddField(numbers, Enums::FT_Number, 2);
    testStructure::AddLink(numbers, 3, 41);
    omObject *names = m_f->structure.AddObject(41);
    testStructure::AddField(names, Enums::FT_String, 1);
    testStructure::AddField(m_f->structure.AddObject(42), Enums::FT_String, 1);
    omObject *pairs = m_f->structure.AddObject(43, Enums::OT_Link);
    testStructure::AddLink(pairs, 1, 40, true);
    testStructure::AddLink(pairs, 2, 41, true);
    testStructure::AddField(pairs, Enums::FT_String, 3);

    QCOMPARE(m_f->createTables(), QString());
    QVERIFY(m_f->exec(QStringLiteral("BEGIN")));
    for (int i = 1; i <= 10; ++i)
        QVERIFY(m_f->insert(QStringLiteral("t41"), {QStringLiteral("f1")},
                            {QStringLiteral("N%1").arg(i)}));
    for (int i = 1; i <= Records; ++i) {
        const QVariant link = i % 11 == 0 ? QVariant(QVariant::Int) : QVariant(i % 10 + 1);
        QVERIFY(m_f->insert(QStringLiteral("t40"),
                            {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")},
                            {i, i * 0.5, link}));
    }
    QVERIFY(m_f->exec(QStringLiteral("COMMIT")));
}

void tst_DeraList::cleanup()
{
    m_f.reset();
}

QList<engineAnswer> tst_DeraList::listThenDetail(const QString &filter, const QString &paging,
                                                 const QString &columns, const QString &sort)
{
    const QString list = request({QStringLiteral("40"), QStringLiteral("L"), QStringLiteral("t40"),
                                  columns, filter, paging, sort});
    const QString detail =
        request({QStringLiteral("40"), QStringLiteral("D"), QString(), QStringLiteral("40||.0")});
    return m_f->batch(Enums::RC_List, list + Str::Sep1() + detail);
}

void tst_DeraList::pages_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("paging");
    QTest::addColumn<int>("filtered");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");

    QTest::newRow("third page") << QString() << "500||,1000" << Records << 3 << 1001 << 500 << 1001;
    QTest::newRow("no paging: every record")
        << QString() << QString() << Records << 1 << 1 << Records << 1;
    QTest::newRow("offset inside a page")
        << QString() << "500||,750" << Records << 2 << 751 << 500 << 751;
    QTest::newRow("last page") << QString() << "500||,1500" << Records << 4 << 1501 << 500 << 1501;
    QTest::newRow("filtered first page") << "2||,1||.>=101;"
                                         << "500||,0" << 1900 << 1 << 101 << 500 << 101;
    QTest::newRow("filtered third page") << "2||,1||.>=101;"
                                         << "500||,1000" << 1900 << 3 << 1101 << 500 << 1101;
    QTest::newRow("filtered last page is short")
        << "2||,1||.>=101;"
        << "500||,1500" << 1900 << 4 << 1601 << 400 << 1601;
    QTest::newRow("filtered page larger than one look-up")
        << "2||,1||.>=101;"
        << "1200||,1200" << 1900 << 2 << 1301 << 700 << 1301;
    QTest::newRow("positioned, no filter") << "100||,1334||.-1"
                                           << "500||,0" << Records << 3 << 1001 << 500 << 1334;
    // Records 101 and up pass; record 1334 is the 1,234th of them.
    QTest::newRow("positioned on the 1,234th filtered record")
        << "2||,1||.>=101;||:100||,1334||.-1"
        << "500||,0" << 1900 << 3 << 1101 << 500 << 1334;
    QTest::newRow("positioned on a record the filter excludes")
        << "2||,1||.>=101;||:100||,50||.-1"
        << "500||,500" << 1900 << 2 << 601 << 500 << 601;
    QTest::newRow("positioned without paging")
        << "100||,7||.-1" << QString() << Records << 1 << 1 << Records << 7;
}

void tst_DeraList::pages()
{
    QFETCH(QString, filter);
    QFETCH(QString, paging);
    QFETCH(int, filtered);
    QFETCH(int, page);
    QFETCH(int, firstId);
    QFETCH(int, rows);
    QFETCH(int, current);

    const QList<engineAnswer> got = listThenDetail(filter, paging);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().code, int(Enums::RC_List));
    const QStringList parts = got.first().text.split(Str::Sep1());
    QCOMPARE(parts.size(), 2);
    const QStringList list = parts.first().split(Str::Sep2());
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.at(0), QStringLiteral("L"));
    QCOMPARE(list.at(1), QString::number(Records));
    QCOMPARE(list.at(2), QString::number(filtered));
    QCOMPARE(list.at(3), QString::number(page));
    const QStringList ids = list.at(4).split(Str::Sep3());
    QCOMPARE(ids.size(), rows);
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(ids.at(i), QString::number(firstId + i));
    QCOMPARE(parts.last(), QStringLiteral("D||;%1").arg(current));
}

void tst_DeraList::emptyTable()
{
    const QString list = request({QStringLiteral("42"), QStringLiteral("L"), QStringLiteral("t42"),
                                  QStringLiteral("42||.0||:42||.1"), QString(),
                                  QStringLiteral("500||,1000"), QString()});
    const QString detail =
        request({QStringLiteral("42"), QStringLiteral("D"), QString(), QStringLiteral("42||.0")});
    const QList<engineAnswer> got = m_f->batch(Enums::RC_List, list + Str::Sep1() + detail);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().code, int(Enums::RC_List));
    QCOMPARE(got.first().text, QStringLiteral("L||;0||;0||;3||;|||"));
}

void tst_DeraList::filterMatchingNothing()
{
    const QList<engineAnswer> got =
        listThenDetail(QStringLiteral("2||,1||.>5000;"), QStringLiteral("500||,0"));
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().text, QStringLiteral("L||;2000||;0||;1||;|||"));
}

void tst_DeraList::refusedPaging_data()
{
    QTest::addColumn<QString>("paging");
    QTest::newRow("page size 0") << "0||,0";
    QTest::newRow("negative page size") << "-5||,0";
    QTest::newRow("one part") << "500";
    QTest::newRow("three parts") << "500||,0||,1";
    QTest::newRow("size not a number") << "abc||,0";
    QTest::newRow("negative offset") << "500||,-1";
}

void tst_DeraList::refusedPaging()
{
    QFETCH(QString, paging);
    const QList<engineAnswer> got = listThenDetail(QString(), paging);
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.at(0).code, -int(Enums::RC_List));
    QCOMPARE(got.at(0).text, QStringLiteral("Wrong request format"));
    // The page keeps its empty place; no record was selected for the detail.
    QCOMPARE(got.at(1).code, int(Enums::RC_List));
    QCOMPARE(got.at(1).text, QStringLiteral("|||"));
}

// A read that fails is told as such, not as a malformed request nor as an empty page.
void tst_DeraList::failedRead_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("table missing: the count fails") << "DROP TABLE t40";
    QTest::newRow("column missing: the page fails")
        << "ALTER TABLE t40 RENAME TO old; "
           "CREATE TABLE t40 (f0 INTEGER PRIMARY KEY, f2 REAL, f3 INTEGER); "
           "INSERT INTO t40 SELECT f0, f2, f3 FROM old; DROP TABLE old";
}

void tst_DeraList::failedRead()
{
    QFETCH(QString, change);
    for (const QString &statement : change.split(QStringLiteral("; ")))
        QVERIFY(m_f->exec(statement));
    const QList<engineAnswer> got =
        listThenDetail(QString(), QStringLiteral("500||,0"), QStringLiteral("40||.0||:40||.1"));
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.at(0).code, -int(Enums::RC_List));
    QCOMPARE(got.at(0).text, QStringLiteral("Data read error"));
    QCOMPARE(got.at(1).code, int(Enums::RC_List));
    QCOMPARE(got.at(1).text, QStringLiteral("|||"));
}

void tst_DeraList::totals_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("answers");

    const QStringList head = {QStringLiteral("40"),           QStringLiteral("L"),
                              QStringLiteral("t40"),          QStringLiteral("40||.0"),
                              QStringLiteral("2||,1||.<=4;"), QString(),
                              QStringLiteral("1:1:ASC")};
    QTest::newRow("eight fields, last empty: no totals")
        << head + QStringList{QString()} << QStringList{"4 L||;2000||;4||;1||;1||:2||:3||:4"};
    QTest::newRow("two totals") << head + QStringList{QStringLiteral("1:0||:2:0")}
                                << QStringList{"4 L||;2000||;4||;1||;1||:2||:3||:4||;10,5"};
    QTest::newRow("totals ask no ordering or paging of their own")
        << QStringList{QStringLiteral("40"),
                       QStringLiteral("L"),
                       QStringLiteral("t40"),
                       QStringLiteral("40||.0"),
                       QStringLiteral("2||,1||.<=4;"),
                       QStringLiteral("2||,0"),
                       QStringLiteral("1:1:DESC:41:1"),
                       QStringLiteral("2:1")}
        << QStringList{"4 L||;2000||;4||;1||;4||:3||;5"};
    QTest::newRow("totals item of one part")
        << head + QStringList{QStringLiteral("1")} << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("totals of a field the object lacks")
        << head + QStringList{QStringLiteral("9:0")}
        << QStringList{"-4 Wrong request format", "4 "};
}

void tst_DeraList::totals()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, answers);
    QStringList got;
    for (const engineAnswer &a : m_f->batch(Enums::RC_List, request(fields)))
        got << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    QCOMPARE(got, answers);
}

// More rows than one look-up binds, and links that are empty in some rows.
void tst_DeraList::chainedColumnsOverALargePage()
{
    const QList<engineAnswer> got = listThenDetail(
        QString(), QStringLiteral("1200||,0"), QStringLiteral("40||.0||:40||.3||,41||.1||:40||.1"));
    QCOMPARE(got.size(), 1);
    const QStringList list = got.first().text.split(Str::Sep1()).first().split(Str::Sep2());
    const QStringList rows = list.at(4).split(Str::Sep3());
    QCOMPARE(rows.size(), 1200);
    for (int i = 1; i <= rows.size(); ++i) {
        const QString name = i % 11 == 0 ? QString() : QStringLiteral("N%1").arg(i % 10 + 1);
        QCOMPARE(rows.at(i - 1), QStringLiteral("%1||,%2||,%1").arg(i).arg(name));
    }
}

// A link object's window names the link table by the two objects it joins; its chains start
// there, not at a table of the link object's own id.
void tst_DeraList::linkObjectPage_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("answers");

    const QString inner = QStringLiteral("40_41||.1||,40||.1||:40_41||.2||,41||.1||:40_41||.3");
    QTest::newRow("inner links and a field of its own")
        << QStringLiteral("43||.0||:") + inner << inner
        << QStringList{"4 L||;3||;3||;1||;1||,5||,N2||,first||:2||,7||,||,||:"
                       "3||,||,N10||,third|||D||;5||,N2||,first"};
    QTest::newRow("first step naming the link object itself")
        << "43||.0||:43||.1||,40||.1"
        << "40_41||.1||,40||.1" << QStringList{"4 L||;3||;3||;1||;1||,5||:2||,7||:3||,|||D||;5"};
    QTest::newRow("a later step cannot name a link table")
        << "43||.0||:40_41||.1||,40_41||.3" << QString()
        << QStringList{"-4 Wrong request format", "4 |||"};
    QTest::newRow("detail of a table of no link object")
        << "43||.0"
        << "40_42||.1" << QStringList{"-4 Wrong request format", "4 L||;3||;3||;1||;1||:2||:3|||"};
}

void tst_DeraList::linkObjectPage()
{
    QFETCH(QString, columns);
    QFETCH(QString, detail);
    QFETCH(QStringList, answers);
    const QStringList names = {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")};
    // The second and third pairs name records that are gone.
    QVERIFY(m_f->insert(QStringLiteral("t40_41"), names, {5, 2, "first"}) &&
            m_f->insert(QStringLiteral("t40_41"), names, {7, 99, QString()}) &&
            m_f->insert(QStringLiteral("t40_41"), names, {9999, 10, "third"}));
    const QString list =
        request({QStringLiteral("43"), QStringLiteral("L"), QStringLiteral("t40_41"), columns,
                 QString(), QString(), QString()});
    const QString detailPart =
        request({QStringLiteral("43"), QStringLiteral("D"), QString(), detail});
    QStringList got;
    for (const engineAnswer &a : m_f->batch(Enums::RC_List, list + Str::Sep1() + detailPart))
        got << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    QCOMPARE(got, answers);
}

void tst_DeraList::countsFollowWrites_data()
{
    QTest::addColumn<bool>("otherConnection");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("filtered");

    QTest::newRow("add from another connection")
        << true << "INSERT INTO t40 (f1) VALUES (5000)" << Records + 1 << 1901;
    QTest::newRow("edit from another connection")
        << true << "UPDATE t40 SET f1 = 3000 WHERE f0 = 5" << Records << 1901;
    QTest::newRow("delete from another connection")
        << true << "DELETE FROM t40 WHERE f0 IN (1, 2000)" << Records - 2 << 1899;
    QTest::newRow("delete on the engine's own connection")
        << false << "DELETE FROM t40 WHERE f0 > 1990" << 1990 << 1890;
    QTest::newRow("table emptied and filled again from another connection")
        << true << "DELETE FROM t40; INSERT INTO t40 (f1) VALUES (7), (700)" << 2 << 1;
}

// The counts of a list the engine has shown are not kept past a write, whichever connection
// makes it; a page past the first follows too.
void tst_DeraList::countsFollowWrites()
{
    QFETCH(bool, otherConnection);
    QFETCH(QString, sql);
    QFETCH(int, total);
    QFETCH(int, filtered);

    const QString filter = QStringLiteral("2||,1||.>=101;");
    const auto counts = [this, &filter](const QString &paging) {
        const QList<engineAnswer> got = listThenDetail(filter, paging);
        const QStringList list = got.value(0).text.split(Str::Sep1()).first().split(Str::Sep2());
        return list.size() == 5 ? QStringList{list.at(1), list.at(2)} : QStringList{};
    };
    // The first deep page reads every id in order; asked again, with the count kept, it reads
    // the page alone and gives the same answer.
    const QString deepPage = listThenDetail(filter, QStringLiteral("500||,1000")).value(0).text;
    QCOMPARE(listThenDetail(filter, QStringLiteral("500||,1000")).value(0).text, deepPage);
    const QStringList before{QString::number(Records), QStringLiteral("1900")};
    QCOMPARE(counts(QStringLiteral("500||,0")), before);
    QCOMPARE(counts(QStringLiteral("500||,1000")), before);

    TestConnection other(m_f->folder() + QStringLiteral("/Tirn6_1.tdb"));
    QVERIFY(other.opened());
    const TestConnection &writer = otherConnection ? other : m_f->connection();
    for (const QString &statement : sql.split(QStringLiteral("; ")))
        QVERIFY(writer.exec(statement));

    const QStringList after{QString::number(total), QString::number(filtered)};
    QCOMPARE(counts(QStringLiteral("500||,1000")), after);
    QCOMPARE(counts(QStringLiteral("500||,0")), after);
}

QTEST_GUILESS_MAIN(tst_DeraList)
#include "tst_deralist.moc"
