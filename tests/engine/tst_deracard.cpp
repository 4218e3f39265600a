#include "derafixture.h"

#include <QTest>

// Record-card data (codes 6 and 25): stored values, the next automatic number, uniqueness,
// the autocomplete list and the values read through object links.
class tst_DeraCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dispatch_data();
    void dispatch();
    void values_data();
    void values();
    void failedRead_data();
    void failedRead();
    void autoNumber_data();
    void autoNumber();
    void uniqueness_data();
    void uniqueness();
    void autocomplete();
    void links_data();
    void links();
    void formulaLinks_data();
    void formulaLinks();

private:
    QStringList card(const QString &payload, Enums::RCode code = Enums::RC_ReadModal);

    std::unique_ptr<deraFixture> m_f;
};

namespace {
// One record-card request of the shop's goods (object 5).
QString request(const QString &table, int subCode, const QString &payload, int objectId = 5)
{
    return QStringList{QString::number(objectId), table, QString::number(subCode), payload}.join(
        Str::Sep2());
}
} // namespace

void tst_DeraCard::initTestCase()
{
    TestConnection::registerDriver();
}

// Besides the shop: numbers (30) with a Number f1 and a link f2 to the makers, whose Number
// f3 has no column in the database; an empty table of numbers (31).
void tst_DeraCard::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
    omObject *numbers = m_f->structure.AddObject(30);
    testStructure::AddField(numbers, Enums::FT_Number, 1);
    testStructure::AddLink(numbers, 2, 7);
    testStructure::AddField(m_f->structure.AddObject(31), Enums::FT_Number, 1);
    QCOMPARE(m_f->createTables(), QString());
    testStructure::AddField(numbers, Enums::FT_Number, 3);

    const QStringList columns = {QStringLiteral("f1"), QStringLiteral("f2")};
    const QVariant none(QVariant::Int);
    for (const QVariantList &row :
         QList<QVariantList>{{41, 1}, {5, 2}, {7, none}, {9, ""}, {3, "-1"}, {4, 2}, {8, 1}})
        QVERIFY(m_f->insert(QStringLiteral("t30"), columns, row));
    QVERIFY(m_f->insert(QStringLiteral("t5"), {QStringLiteral("f0"), QStringLiteral("f1")},
                        {8, QStringLiteral("x\"\"\"\"y")}));
    // A second maker named Acme, and one whose city is empty.
    QVERIFY(m_f->insert(QStringLiteral("t7"), {QStringLiteral("f1"), QStringLiteral("f2")},
                        {"Acme", "Paris"}));
    QVERIFY(m_f->insert(QStringLiteral("t7"), {QStringLiteral("f1")}, {"Nowhere"}));
}

void tst_DeraCard::cleanup()
{
    m_f.reset();
}

QStringList tst_DeraCard::card(const QString &payload, Enums::RCode code)
{
    QStringList got;
    for (const engineAnswer &a : m_f->batch(code, payload))
        got << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    return got;
}

void tst_DeraCard::dispatch_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("answers");

    const QString name = request(QStringLiteral("t5"), 1, QStringLiteral("2||:1"));
    const QString price = request(QStringLiteral("t5"), 1, QStringLiteral("3||:2"));
    QTest::newRow("two requests answered in order")
        << name + "|||" + price << int(Enums::RC_ReadModal)
        << QStringList{"6 ||m;1||;1||+Apricot|||||m;1||;2||+10"};
    QTest::newRow("served alike for the SMS windows")
        << name << int(Enums::RC_ReadSMS) << QStringList{"25 ||m;1||;1||+Apricot"};
    QTest::newRow("sub-code outside the table keeps an empty place")
        << request(QStringLiteral("t5"), 11, QStringLiteral("2||:1")) + "|||" + name
        << int(Enums::RC_ReadModal)
        << QStringList{"-6 Wrong request format", "6 |||||m;1||;1||+Apricot"};
    QTest::newRow("the record lock is the server's")
        << request(QStringLiteral("t5"), 0, QStringLiteral("2")) << int(Enums::RC_ReadModal)
        << QStringList{"-6 Wrong request format", "6 "};
    QTest::newRow("sub-code that is no number ends the batch")
        << name + "|||5||;t5||;one||;2||:1" << int(Enums::RC_ReadModal)
        << QStringList{"-6 Wrong request format"};
    QTest::newRow("three fields") << "5||;t5||;1" << int(Enums::RC_ReadModal)
                                  << QStringList{"-6 Wrong request format"};
}

void tst_DeraCard::dispatch()
{
    QFETCH(QString, payload);
    QFETCH(int, code);
    QFETCH(QStringList, answers);
    QCOMPARE(card(payload, Enums::RCode(code)), answers);
}

void tst_DeraCard::values_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("subCode");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    QTest::newRow("fields in the order asked") << "t5" << 1 << "2||:3||:1||:2"
                                               << "||m;1||;3||+2||:1||+Apricot||:2||+2.25";
    QTest::newRow("NULL comes back empty") << "t5" << 1 << "3||:3"
                                           << "||m;1||;3||+";
    // The card saves what it loads: a shortened run would be stored shortened.
    QTest::newRow("four double quotes come back as four") << "t5" << 1 << "8||:1"
                                                          << "||m;1||;1||+x\"\"\"\"y";
    QTest::newRow("hidden values come back unchanged") << "t5" << 4 << "8||:1"
                                                       << "||m;4||;1||+x\"\"\"\"y";
    QTest::newRow("record not found") << "t5" << 1 << "99||:1||:2"
                                      << "||m;1||;1||+||:2||+";
    QTest::newRow("empty pieces dropped") << "t5" << 1 << "||:2||:||:1"
                                          << "||m;1||;1||+Apricot";
    QTest::newRow("link table") << "t5_7" << 1 << "2||:1||:3"
                                << "||m;1||;1||+2||:3||+0.25";
    QTest::newRow("record id no number") << "t5" << 1 << "x||:1"
                                         << "Data read error||m;";
    QTest::newRow("hidden, record id no number") << "t5" << 4 << "x||:1"
                                                 << "Wrong request format||m;";
    QTest::newRow("field the object lacks: no items") << "t5" << 1 << "2||:1||:99"
                                                      << "||m;1||;";
    QTest::newRow("field id that is no number: no items") << "t5" << 1 << "2||:1||:1 FROM t9 --"
                                                          << "||m;1||;";
    QTest::newRow("table the model lacks: no items") << "t99" << 1 << "2||:1"
                                                     << "||m;1||;";
    QTest::newRow("no field ids") << "t5" << 4 << "2"
                                  << "||m;4||;";
}

void tst_DeraCard::values()
{
    QFETCH(QString, table);
    QFETCH(int, subCode);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QCOMPARE(card(request(table, subCode, payload)), QStringList{"6 " + answer});
}

// A read that fails is told in the message part, never answered as a record without values.
void tst_DeraCard::failedRead_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("subCode");

    // The goods' table without the column of field 2, as a database the model no longer fits.
    const QString withoutColumn =
        QStringLiteral("ALTER TABLE t5 RENAME TO old; "
                       "CREATE TABLE t5 (f0 INTEGER PRIMARY KEY, f1 TEXT); "
                       "INSERT INTO t5 (f0, f1) SELECT f0, f1 FROM old; DROP TABLE old");
    QTest::newRow("values, column missing") << withoutColumn << 1;
    QTest::newRow("hidden values, column missing") << withoutColumn << 4;
    QTest::newRow("values, table missing") << "DROP TABLE t5" << 1;
}

void tst_DeraCard::failedRead()
{
    QFETCH(QString, change);
    QFETCH(int, subCode);
    for (const QString &statement : change.split(QStringLiteral("; ")))
        QVERIFY(m_f->exec(statement));
    QCOMPARE(card(request(QStringLiteral("t5"), subCode, QStringLiteral("2||:1||:2"))),
             QStringList{"6 Data read error||m;"});
}

void tst_DeraCard::autoNumber_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    // Numbers of t30 by maker: 1 has 41 and 8, 2 has 5 and 4; 7 has none, 9 an empty text and
    // 3 the text -1. The last one inserted is 8.
    QTest::newRow("empty table") << "t31"
                                 << "1||,1||,2"
                                 << "||m;2||;1||;1.00";
    QTest::newRow("largest plus one") << "t30"
                                      << "1||,1||,2"
                                      << "||m;2||;1||;42.00";
    QTest::newRow("no decimals") << "t30"
                                 << "1||,1||,0"
                                 << "||m;2||;1||;42";
    QTest::newRow("within a dependency") << "t30"
                                         << "1||,1||,2||,2||,2"
                                         << "||m;2||;1||;6.00";
    QTest::newRow("empty link counts -1, empty and NULL") << "t30"
                                                          << "1||,1||,2||,2||,-1"
                                                          << "||m;2||;1||;10.00";
    QTest::newRow("dependency nobody has") << "t30"
                                           << "1||,1||,1||,2||,77"
                                           << "||m;2||;1||;1.0";
    QTest::newRow("dependency value is only compared") << "t30"
                                                       << "1||,1||,2||,2||,1\" OR 1=1 OR \""
                                                       << "||m;2||;1||;1.00";
    QTest::newRow("last inserted, not the largest") << "t30"
                                                    << "1||,2||,2"
                                                    << "||m;2||;1||;8.00";
    QTest::newRow("last inserted ignores a dependency") << "t30"
                                                        << "1||,2||,1||,2||,2"
                                                        << "||m;2||;1||;8.0";
    QTest::newRow("last inserted of no rows") << "t31"
                                              << "1||,2||,2"
                                              << "||m;2||;1||;0.00";
    QTest::newRow("given value is the card's own") << "t30"
                                                   << "1||,0||,2"
                                                   << "Wrong request format||m;";
    QTest::newRow("four pieces") << "t30"
                                 << "1||,1||,2||,2"
                                 << "Wrong request format||m;";
    QTest::newRow("field the object lacks") << "t30"
                                            << "9||,1||,2"
                                            << "Wrong request format||m;";
    QTest::newRow("dependency field the object lacks") << "t30"
                                                       << "1||,1||,2||,f1||,1"
                                                       << "Wrong request format||m;";
    QTest::newRow("table the model lacks") << "t30 --"
                                           << "1||,1||,2"
                                           << "Wrong request format||m;";
    QTest::newRow("a read that fails proposes nothing") << "t30"
                                                        << "3||,1||,2"
                                                        << "Data read error||m;";
}

void tst_DeraCard::autoNumber()
{
    QFETCH(QString, table);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QCOMPARE(card(request(table, 2, payload, 30)), QStringList{"6 " + answer});
}

void tst_DeraCard::uniqueness_data()
{
    QTest::addColumn<int>("objectId");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    QTest::newRow("value another record holds") << 7 << "0||:2||,Osaka"
                                                << "||m;7||;2";
    QTest::newRow("free value") << 7 << "0||:2||,Rome"
                                << "||m;7||;";
    QTest::newRow("the record's own value") << 7 << "2||:2||,Osaka||:1||,Zenith"
                                            << "||m;7||;";
    QTest::newRow("own value another record also holds") << 7 << "1||:1||,Acme"
                                                         << "||m;7||;1";
    QTest::newRow("only the first clash") << 7 << "0||:2||,Osaka||:1||,Bolt"
                                          << "||m;7||;2";
    QTest::newRow("value with a double quote") << 5 << "0||:1||,Say \"yes\""
                                               << "||m;7||;1";
    QTest::newRow("value with a double quote, own record") << 5 << "5||:1||,Say \"yes\""
                                                           << "||m;7||;";
    QTest::newRow("piece of three parts") << 7 << "0||:2||,Osaka||,x"
                                          << "Wrong request format||m;";
    QTest::newRow("field the object lacks") << 7 << "0||:9||,Osaka"
                                            << "Wrong request format||m;";
    QTest::newRow("a read that fails is not free") << 30 << "0||:1||,6||:3||,1"
                                                   << "Data read error||m;";
}

void tst_DeraCard::uniqueness()
{
    QFETCH(int, objectId);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QCOMPARE(card(request(QString(), 7, payload, objectId)), QStringList{"6 " + answer});
}

void tst_DeraCard::autocomplete()
{
    QCOMPARE(card(request(QString(), 6, QStringLiteral("2||:7"))),
             QStringList{"6 ||m;6||;2||:||,Lyon||,Osaka||,Paris"});
    QCOMPARE(card(request(QString(), 6, QStringLiteral("2"))),
             QStringList{"6 Wrong request format||m;"});
    QCOMPARE(card(request(QString(), 6, QStringLiteral("2 FROM t9 --||:7"))),
             QStringList{"6 Wrong request format||m;"});
}

void tst_DeraCard::links_data()
{
    QTest::addColumn<int>("subCode");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    // Whether makers 0 and -1 exist, where a link that leads nowhere goes on.
    QTest::addColumn<bool>("targets");

    // Goods 2 is made by Zenith (maker 2) of Japan (country 2); goods 3 has no maker.
    QTest::newRow("field of a linked record") << 3 << "7||,7||,1||,2"
                                              << "||m;3||;7||;Zenith" << false;
    QTest::newRow("tag that is no number") << 3 << "x||,7||,1||,2"
                                           << "||m;3||;0||;Zenith" << false;
    QTest::newRow("field the object lacks") << 3 << "7||,7||,9||,2"
                                            << "||m;3||;7||;" << false;
    QTest::newRow("three pieces") << 3 << "7||,7||,1"
                                  << "Wrong request format||m;" << false;
    QTest::newRow("two-step chain") << 12 << "4||:5||+3||.7||+1||:2"
                                    << "||m;12||;4||;Zenith" << false;
    QTest::newRow("three-step chain") << 12 << "4||:5||+3||.7||+3||.9||+1||:2"
                                      << "||m;12||;4||;Japan" << false;
    QTest::newRow("empty link") << 12 << "4||:5||+3||.7||+1||:3"
                                << "||m;12||;4||;" << false;
    QTest::newRow("empty link goes on with 0") << 12 << "4||:5||+3||.7||+1||:3"
                                               << "||m;12||;4||;Zero" << true;
    QTest::newRow("missing record goes on with 0") << 12 << "4||:5||+3||.7||+1||:99"
                                                   << "||m;12||;4||;Zero" << true;
    QTest::newRow("passed in like a chain") << 15 << "4||:5||+3||.7||+1||:99"
                                            << "||m;15||;4||;Zero" << true;
    QTest::newRow("chain without steps") << 12 << "4||:||.||:2"
                                         << "Data read error||m;" << false;
    QTest::newRow("step of three parts") << 12 << "4||:5||+3||+1||.7||+1||:2"
                                         << "Wrong request format||m;" << false;
    QTest::newRow("two pieces") << 15 << "4||:5||+3"
                                << "Wrong request format||m;" << false;
    QTest::newRow("record by a field value") << 5 << "1||:7||:1||:2||:Osaka||:end"
                                             << "||m;5||;1||:Zenith||:end" << false;
    QTest::newRow("compared value with doubled double quotes")
        << 5 << "1||:5||:2||:1||:Say \"\"yes\"\"||:"
        << "||m;5||;1||:7||:" << false;
    QTest::newRow("empty compared value finds an empty text")
        << 5 << "1||:7||:1||:2||:||:end"
        << "||m;5||;1||:Nowhere||:end" << false;
    QTest::newRow("compared value naming a column is a text") << 5 << "1||:7||:1||:2||:f2||:"
                                                              << "||m;5||;1||:||:" << false;
    QTest::newRow("five pieces") << 5 << "1||:7||:1||:2||:Osaka"
                                 << "Wrong request format||m;" << false;
    QTest::newRow("default through a chain") << 13 << "5||+3||,7||+1||:2||:tag||:end"
                                             << "||m;13||;tag||:Zenith||:end" << false;
    QTest::newRow("default through a chain, missing record")
        << 13 << "5||+3||,7||+1||:99||:tag||:end"
        << "||m;13||;tag||:||:end" << false;
    QTest::newRow("default through a chain, missing record goes on with -1")
        << 13 << "5||+3||,7||+1||:99||:tag||:end"
        << "||m;13||;tag||:Minus||:end" << true;
    QTest::newRow("default through a chain without steps") << 13 << "||,||:2||:tag||:end"
                                                           << "Data read error||m;" << false;
    QTest::newRow("default through a chain, three pieces") << 13 << "5||+3||,7||+1||:2||:tag"
                                                           << "Wrong request format||m;" << false;
}

void tst_DeraCard::links()
{
    QFETCH(int, subCode);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QFETCH(bool, targets);
    const QStringList columns{QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f2")};
    if (targets) {
        QVERIFY(m_f->insert(QStringLiteral("t7"), columns, {0, "Zero", "None"}));
        QVERIFY(m_f->insert(QStringLiteral("t7"), columns, {-1, "Minus", "None"}));
    }
    QCOMPARE(card(request(QString(), subCode, payload)), QStringList{"6 " + answer});
}

void tst_DeraCard::formulaLinks_data()
{
    QTest::addColumn<int>("subCode");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("direct fields and a chain")
        << 8 << "t||:2||:1||,5||+1||:2||,5||+2||:3||,5||+3||.7||+3||.9||+1"
        << QStringList{"6 ||m;8||;t||:1||,Apricot||:2||,2.25||:3||,Japan"};
    QTest::newRow("one field named twice")
        << 9 << "t||:2||:1||,5||+1||:4||,5||+1"
        << QStringList{"6 ||m;9||;t||:1||,Apricot||:4||,Apricot"};
    QTest::newRow("direct field the object lacks is empty")
        << 8 << "t||:2||:1||,5||+1||:9||,5||+99" << QStringList{"6 ||m;8||;t||:1||,Apricot||:9||,"};
    QTest::newRow("record without the link")
        << 9 << "t||:3||:3||,5||+3||.7||+1" << QStringList{"6 ||m;9||;t||:3||,"};
    QTest::newRow("no usable piece: the tag alone")
        << 8 << "t||:2||:junk||:1||,2||,3" << QStringList{"6 ||m;8||;t"};
    QTest::newRow("record id no number")
        << 8 << "t||:x||:1||,5||+1" << QStringList{"6 Wrong request format||m;"};
    QTest::newRow("tag alone") << 8 << "t" << QStringList{"6 Wrong request format||m;"};
    QTest::newRow("chain without steps")
        << 8 << "t||:2||:1||,||." << QStringList{"-6 Data read error", "6 "};
    QTest::newRow("chain step of one part")
        << 9 << "t||:2||:1||,5||+3||.7" << QStringList{"-6 Wrong request format", "6 "};
}

void tst_DeraCard::formulaLinks()
{
    QFETCH(int, subCode);
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QCOMPARE(card(request(QString(), subCode, payload)), answers);
}

QTEST_GUILESS_MAIN(tst_DeraCard)
#include "tst_deracard.moc"
