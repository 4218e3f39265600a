#include "derafixture.h"

#include <QTest>

// The date-by-value table page and the balance card over the shop: goods (5) with their maker
// (field 3) and supplier (field 10), makers (7) of countries (9).
class tst_DeraTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tablePage_data();
    void tablePage();
    void tablePositionCarriesToTheDetail_data();
    void tablePositionCarriesToTheDetail();
    void emptyTable();
    void failedCount();
    void cardPage_data();
    void cardPage();

private:
    std::unique_ptr<deraFixture> m_f;
};

namespace {
const char goodsColumns[] = "5||.0||:5||.1||:5||.3||,7||.1";

QString table(const QString &filter, const QString &header, const QString &totals = QString(),
              bool withTotals = false, const QString &columns = QString::fromLatin1(goodsColumns))
{
    QStringList fields{QStringLiteral("5"),
                       QStringLiteral("T"),
                       QStringLiteral("t5"),
                       columns,
                       filter,
                       QStringLiteral("0:1:ASC"),
                       header};
    if (withTotals)
        fields << totals;
    return fields.join(Str::Sep2());
}

QString card(const QString &record, const QString &parts)
{
    return QStringList{QStringLiteral("7"), QStringLiteral("C"), record, parts}.join(Str::Sep2());
}

// Every good by name, with its maker's name through field 3.
const char allRows[] = "1||,Apple||,Acme||:2||,Apricot||,Zenith||:3||,Banana||,||:"
                       "4||,Cherry||,||:6||,Fig||,||:7||,Grape||,Zenith||:"
                       "5||,Say \"yes\"||,Bolt";
} // namespace

void tst_DeraTable::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DeraTable::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
}

void tst_DeraTable::cleanup()
{
    m_f.reset();
}

void tst_DeraTable::tablePage_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    const QString rows = QString::fromUtf8(allRows);
    const QString dear = QStringLiteral("2||,2||.>=5;");
    const QString dearRows =
        QStringLiteral("3||,Banana||,||:4||,Cherry||,||:5||,Say \"yes\"||,Bolt");
    QTest::newRow("headers in order, then every row")
        << table(QString(), QStringLiteral("7:1:ASC"))
        << QStringList{QStringLiteral("4 T||;7||;7||;Acme||:Bolt||:Zenith||;") + rows};
    QTest::newRow("headers in descending order")
        << table(QString(), QStringLiteral("7:1:DESC"))
        << QStringList{QStringLiteral("4 T||;7||;7||;Zenith||:Bolt||:Acme||;") + rows};
    QTest::newRow("header values keep duplicates and empty values")
        << table(dear, QStringLiteral("5:8:ASC"))
        << QStringList{QStringLiteral("4 T||;7||;3||;||:6||:A||:A||:B||:B||:f0||;") + dearRows};
    QTest::newRow("no header request: empty fourth part, rows still there")
        << table(dear, QString()) << QStringList{QStringLiteral("4 T||;7||;3||;||;") + dearRows};
    QTest::newRow("header request of two parts gives no headers")
        << table(dear, QStringLiteral("7:1"))
        << QStringList{QStringLiteral("4 T||;7||;3||;||;") + dearRows};
    QTest::newRow("header field the object lacks gives no headers")
        << table(dear, QStringLiteral("7:9:ASC"))
        << QStringList{QStringLiteral("4 T||;7||;3||;||;") + dearRows};
    QTest::newRow("header direction with a statement gives no headers")
        << table(dear, QStringLiteral("7:1:ASC; DELETE FROM t5"))
        << QStringList{QStringLiteral("4 T||;7||;3||;||;") + dearRows};
    QTest::newRow("totals over the filtered records")
        << table(dear, QStringLiteral("9:1:ASC"), QStringLiteral("2:0||:13:0"), true)
        << QStringList{QStringLiteral("4 T||;7||;3||;France||:Japan||;%1||;22,0").arg(dearRows)};
    QTest::newRow("eight fields, last empty: no totals part")
        << table(dear, QString(), QString(), true)
        << QStringList{QStringLiteral("4 T||;7||;3||;||;") + dearRows};
    QTest::newRow("filter matching nothing")
        << table(QStringLiteral("1||,1||.ZZZ"), QStringLiteral("9:1:ASC"))
        << QStringList{"4 T||;7||;0||;France||:Japan||;"};
    QTest::newRow("totals item of one part") << table(dear, QString(), QStringLiteral("2"), true)
                                             << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("chain step of one part")
        << table(dear, QString(), QString(), false, QStringLiteral("5||.0||:5||.3||,7"))
        << QStringList{"-4 Data read error", "4 "};
    QTest::newRow("column of a field the object lacks")
        << table(dear, QString(), QString(), false, QStringLiteral("5||.0||:5||.99"))
        << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("six fields") << QStringLiteral("5||;T||;t5||;5||.0||;||;")
                                << QStringList{"-4 Wrong request format"};
}

void tst_DeraTable::tablePage()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_List, payload)), answers);
}

void tst_DeraTable::tablePositionCarriesToTheDetail_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("detail");

    QTest::newRow("positioned record among the rows")
        << QStringLiteral("2||,2||.>=5;||:100||,4||.-1") << QStringLiteral("D||;4||,Cherry");
    QTest::newRow("positioned record filtered out")
        << QStringLiteral("2||,2||.>=5;||:100||,1||.-1") << QString();
    QTest::newRow("no position: no current record") << QStringLiteral("2||,2||.>=5;") << QString();
}

// Unlike a list page, a table page selects no record of its own.
void tst_DeraTable::tablePositionCarriesToTheDetail()
{
    QFETCH(QString, filter);
    QFETCH(QString, detail);
    const QString request = table(filter, QString(), QString(), false, QStringLiteral("5||.0")) +
                            Str::Sep1() + QStringLiteral("5||;D||;||;5||.0||:5||.1");
    const QList<engineAnswer> got = m_f->batch(Enums::RC_List, request);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().text.split(Str::Sep1()).value(1), detail);
}

void tst_DeraTable::emptyTable()
{
    QVERIFY(m_f->exec(QStringLiteral("DELETE FROM t5")));
    const QString request =
        table(QString(), QStringLiteral("7:1:ASC"), QStringLiteral("2:0"), true) + Str::Sep1() +
        QStringLiteral("5||;D||;||;5||.0");
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_List, request)),
             QStringList{"4 T||;0||;0||;||;|||"});
}

// A count that fails is told, not shown as an empty table.
void tst_DeraTable::failedCount()
{
    QVERIFY(m_f->exec(QStringLiteral("DROP TABLE t5")));
    const QString request = table(QString(), QStringLiteral("7:1:ASC")) + Str::Sep1() +
                            QStringLiteral("5||;D||;||;5||.0");
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_List, request)),
             (QStringList{"-4 Data read error", "4 |||"}));
}

void tst_DeraTable::cardPage_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QStringList>("answers");

    // Goods made by the maker, with the name of their supplier; goods it supplies.
    const QString made = QStringLiteral("made||,5||,3||,5||+0||,5||+1||,5||+10||.7||+1");
    const QString supplied = QStringLiteral("supplied||,5||,10||,5||+1");
    QTest::newRow("two parts, direct and chained cells")
        << "2" << made + Str::Sep3() + supplied
        << QStringList{"4 C||;made||,2||.Apricot||.Acme||,7||.Grape||.Bolt||:"
                       "supplied||,Apple||,Say \"yes\""};
    QTest::newRow("chain through two links") << "1"
                                             << "origin||,5||,3||,5||+1||,5||+3||.7||+3||.9||+1"
                                             << QStringList{"4 C||;origin||,Apple||.France"};
    QTest::newRow("no record points to the balance record")
        << "99" << made + Str::Sep3() + supplied << QStringList{"4 C||;made||:supplied"};
    QTest::newRow("empty parts field") << "1" << QString() << QStringList{"4 C||;"};
    QTest::newRow("a part of three items empties the whole answer")
        << "2" << made + Str::Sep3() + QStringLiteral("supplied||,5||,10") << QStringList{"4 "};
    QTest::newRow("column empty after splitting at ||.")
        << "2" << QStringLiteral("made||,5||,3||,||.")
        << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("chain step not of two parts")
        << "2" << QStringLiteral("made||,5||,3||,5||+3||.7")
        << QStringList{"-4 Data read error", "4 "};
    QTest::newRow("link field the object lacks") << "2" << QStringLiteral("made||,5||,99||,5||+1")
                                                 << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("link field with a condition")
        << "2" << QStringLiteral("made||,5||,3 OR 1=1||,5||+1")
        << QStringList{"-4 Wrong request format", "4 "};
    QTest::newRow("balance record id with a condition is plain data")
        << "2 OR 1=1" << made << QStringList{"4 C||;made"};
}

void tst_DeraTable::cardPage()
{
    QFETCH(QString, record);
    QFETCH(QString, parts);
    QFETCH(QStringList, answers);
    QCOMPARE(deraFixture::Written(m_f->batch(Enums::RC_List, card(record, parts))), answers);
}

QTEST_GUILESS_MAIN(tst_DeraTable)
#include "tst_deratable.moc"
