#include "derafixture.h"

#include <QTest>

// Data of office documents: one record (15), a list (16), a child list (17) and several records
// at once (18), with their field lists, link walks and failures.
class tst_DeraDocs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void passwordsGiveNoValue_data();
    void passwordsGiveNoValue();

private:
    std::unique_ptr<deraFixture> m_f;
};

namespace {
QString fields(const QStringList &parts)
{
    return parts.join(Str::Sep2());
}
} // namespace

void tst_DeraDocs::initTestCase()
{
    TestConnection::registerDriver();
}

void tst_DeraDocs::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    QVERIFY(m_f->buildShop());
}

void tst_DeraDocs::cleanup()
{
    m_f.reset();
}

void tst_DeraDocs::answers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    auto one = [](const char *name, const QString &record, const QString &list,
                  const QString &answer) {
        QTest::newRow(name) << int(Enums::RC_Office) << fields({"5", record, "T", list}) << answer;
    };
    // Goods 1 is Apple of 1.5, made by Acme (1) of France; goods 3, Banana, has no maker.
    one("direct, chains, the later of two keys", "1",
        "1||,5||+1||:2||,5||+2||:3||,5||+3||.7||+1||:4||,5||+3||.7||+3||.9||+1||:1||,5||+11",
        "15 T||;1||,He said \"hi\"||:2||,1.5||:3||,Acme||:4||,France");
    one("stored values: link id and day number", "1", "1||,5||+3||:2||,5||+6",
        "15 T||;1||,1||:2||,2459000");
    one("items without a path or a key separator", "1", "1||,||:2||,5||+1||:3||:||,5||+1||:4",
        "15 T||;2||,Apple");
    one("path of empty steps", "1", "1||,||.||:2||,5||+1", "15 T||;1||,||:2||,Apple");
    one("key not a number counts as 0", "1", "x||,5||+1", "15 T||;0||,Apple");
    one("record missing", "99", "1||,5||+1||:2||,5||+3||.7||+1", "15 T||;1||,||:2||,");
    one("chain through an empty link", "3", "1||,5||+1||:2||,5||+3||.7||+1",
        "15 T||;1||,Banana||:2||,");
    one("field the object lacks: its values stay empty", "1", "1||,5||+1||:2||,5||+99",
        "15 T||;1||,||:2||,");
    one("field with a statement: its values stay empty", "1", "1||,5||+1 FROM t7 --",
        "15 T||;1||,");
    one("record id with a statement", "1 OR 1=1", "1||,5||+1", "15 T||;1||,");
    one("direct step without its separator", "1", "1||,5-1", "-112 -112");
    one("chain step without its separator", "1", "1||,5||+3||.7-1", "-112 -112");
    QTest::newRow("15 with three fields")
        << int(Enums::RC_Office) << fields({"5", "1", "T"}) << "-112 Wrong request format";

    auto list = [](const char *name, const QString &items, const QString &filter,
                   const QString &answer) {
        QTest::newRow(name) << int(Enums::RC_OfficeList) << fields({"5", items, filter, "0:1:ASC"})
                            << answer;
    };
    list("list in order, id item left out", "0||,5||+0||:1||,5||+1||:2||,5||+3||.7||+1",
         "2||,2||.<2.5;", "16 1||,Apple||.Apricot||:2||,Acme||.Zenith");
    list("empty links give empty values in their records only", "0||,5||+0||:2||,5||+3||.7||+1",
         QString(), "16 2||,Acme||.Zenith||.||.||.||.Zenith||.Bolt");
    list("nothing passes: keys without values", "0||,5||+0||:1||,5||+1||:2||,5||+3||.7||+1",
         "2||,2||.>=100;", "16 1||,||:2||,");
    list("chain step without its separator", "0||,5||+0||:2||,5||+3||.7-1", QString(),
         "-112 Data read error");
    list("direct step without its separator", "0||,5||+0||:2||,5-1", QString(), "-112 -112");
    list("filter with a condition", "1||,5||+1", "2||,2||.>=0 OR 1=1;",
         "-112 Wrong request format");
    QTest::newRow("16 with three fields")
        << int(Enums::RC_OfficeList) << fields({"5", "1||,5||+1", ""})
        << "-112 Wrong request format";

    auto child = [](const char *name, const QString &table, const QString &items,
                    const QString &filter, const QString &answer) {
        QTest::newRow(name) << int(Enums::RC_OfficeChildList)
                            << fields({"20", table, items, filter, QString()}) << answer;
    };
    // The links of goods and makers: Apple-Acme 0.5, Apricot-Acme 0.25, Cherry-Zenith 1.
    child("link object: its own steps read the named table", "t5_7",
          "0||,20||+0||:1||,20||+3||:2||,20||+1||.5||+1||:3||,20||+2||.7||+2", QString(),
          "17 1||,0.5||.0.25||.1||:2||,Apple||.Apricot||.Cherry||:3||,Paris||.Paris||.Osaka");
    child("nothing passes: empty answer", "t5_7", "0||,20||+0||:1||,20||+3", "2||,3||.>=100;",
          "17 ");
    child("table of no object", "t5_8", "0||,20||+0||:1||,20||+3", QString(),
          "-112 Wrong request format");
    QTest::newRow("17 with four fields")
        << int(Enums::RC_OfficeChildList) << fields({"20", "t5_7", "1||,20||+3", ""})
        << "-112 Wrong request format";

    QTest::newRow("several records in request order")
        << int(Enums::RC_OfficeFilter)
        << "|||5||;2||;1||,5||+1|||5||;1||;1||,5||+1||||||5||;3||;1||,5||+1||:2||,5||+3||.7||+1"
        << "18 1||,Apricot|||1||,Apple|||1||,Banana||:2||,";
    QTest::newRow("a part with too few fields ends it")
        << int(Enums::RC_OfficeFilter) << "5||;2||;1||,5||+1|||5||;1"
        << "-112 Wrong request format";
    QTest::newRow("a part with a bad step ends it")
        << int(Enums::RC_OfficeFilter) << "5||;2||;1||,5||+1|||5||;1||;1||,5-1"
        << "-112 -112";
}

void tst_DeraDocs::answers()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    const QList<engineAnswer> got = m_f->single(Enums::RCode(code), payload);
    QCOMPARE(got.size(), 1);
    QCOMPARE(QStringLiteral("%1 %2").arg(got.first().code).arg(got.first().text), answer);
    QCOMPARE(m_f->count(QStringLiteral("t5")), 7);
}

void tst_DeraDocs::passwordsGiveNoValue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    // The makers' City and the goods' Tags are passwords here.
    QTest::newRow("one record: own and linked")
        << int(Enums::RC_Office)
        << fields({"5", "1", "T", "1||,5||+1||:2||,5||+3||.7||+2||:3||,5||+4"})
        << "15 T||;1||,Apple||:2||,||:3||,";
    QTest::newRow("list") << int(Enums::RC_OfficeList)
                          << fields({"5", "0||,5||+0||:1||,5||+1||:2||,5||+3||.7||+2||:3||,5||+4",
                                     "2||,2||.<2.5;", "0:1:ASC"})
                          << "16 1||,Apple||.Apricot||:2||,||.||:3||,||.";
    QTest::newRow("child list") << int(Enums::RC_OfficeChildList)
                                << fields({"20", "t5_7",
                                           "0||,20||+0||:1||,20||+2||.7||+1||:2||,20||+2||.7||+2",
                                           QString(), QString()})
                                << "17 1||,Acme||.Acme||.Zenith||:2||,||.||.";
    QTest::newRow("several records")
        << int(Enums::RC_OfficeFilter) << "5||;1||;1||,5||+3||.7||+2|||5||;2||;1||,5||+3||.7||+1"
        << "18 1||,|||1||,Zenith";
}

// A password, of the record itself or of a linked record, never reaches a document: its item
// is there, without a value.
void tst_DeraDocs::passwordsGiveNoValue()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    for (const auto &[objectId, fieldId] : {qMakePair(7, 2), qMakePair(5, 4)})
        static_cast<omStringField *>(omObject::FindField(m_f->structure.FindObj(objectId), fieldId))
            ->subtype = Enums::ST_Password;
    const QList<engineAnswer> got = m_f->single(Enums::RCode(code), payload);
    QCOMPARE(got.size(), 1);
    QCOMPARE(QStringLiteral("%1 %2").arg(got.first().code).arg(got.first().text), answer);
}

QTEST_MAIN(tst_DeraDocs)
#include "tst_deradocs.moc"
