#include "derafixture.h"

#include "formulas/usefulfunctions.h"
#include "model/omhintfield.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Hint texts (42), SMS gateway records (39), SMS results (40) and macro queries (43).
class tst_DeraMisc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hint_data();
    void hint();
    void gateways_data();
    void gateways();
    void smsResult_data();
    void smsResult();
    void macro_data();
    void macro();
    void macroValueReadFails();

private:
    QStringList written(const QList<engineAnswer> &answers) const;

    std::unique_ptr<usefulFunctions> m_uf;
    std::unique_ptr<deraFixture> m_f;
};

namespace {
omField *addNamed(omObject *object, Enums::FieldType type, int id, const QString &name)
{
    omField *field = testStructure::AddField(object, type, id);
    field->name = name;
    return field;
}

// A macro query of the kind "value from the previous record".
QString previous(const QString &table, int recordId, int sourceFid, const QJsonValue &resultFid = 5,
                 int depFid = -1, const QString &depFidVal = QString(),
                 int type = Enums::MacroT_PrevValue)
{
    QJsonObject query{{"type", type},           {"tname", table},         {"recId", recordId},
                      {"sourceFid", sourceFid}, {"resultFid", resultFid}, {"oid", 46}};
    if (depFid != -1) {
        query.insert("depFid", depFid);
        query.insert("depFidVal", depFidVal);
    }
    return QString::fromUtf8(QJsonDocument(query).toJson(QJsonDocument::Compact));
}
} // namespace

void tst_DeraMisc::initTestCase()
{
    TestConnection::registerDriver();
    m_uf = std::make_unique<usefulFunctions>(nullptr, QLocale::c());
    m_uf->SetDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void tst_DeraMisc::cleanupTestCase()
{
    m_uf.reset();
}

// Clients (40) in cities (41) with a hint; SMS gateways (45) that also take sending results;
// numbered records (46) for the previous-record macro, whose f3 has no column.
void tst_DeraMisc::init()
{
    m_f = std::make_unique<deraFixture>();
    QVERIFY(m_f->opened());
    omObject *cities = m_f->structure.AddObject(41);
    addNamed(cities, Enums::FT_String, 1, QStringLiteral("Title"));
    static_cast<omStringField *>(addNamed(cities, Enums::FT_String, 2, QStringLiteral("Secret")))
        ->subtype = Enums::ST_Password;
    omObject *clients = m_f->structure.AddObject(40);
    addNamed(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    addNamed(clients, Enums::FT_Date, 2, QStringLiteral("Born"));
    addNamed(clients, Enums::FT_Time, 3, QStringLiteral("Calls"));
    testStructure::AddLink(clients, 4, 41);
    clients->fields.last()->name = QStringLiteral("City");
    static_cast<omStringField *>(addNamed(clients, Enums::FT_String, 5, QStringLiteral("Secret")))
        ->subtype = Enums::ST_Password;
    static_cast<omNumberField *>(addNamed(clients, Enums::FT_Number, 6, QStringLiteral("Debt")))
        ->decimals = 2;
    static_cast<omHintField *>(addNamed(clients, Enums::FT_Hint, 7, QStringLiteral("Note")))
        ->formula = QStringLiteral("[Name]: [Born] [Calls], [City.Title], [Debt], [Mix] [Secret] "
                                   "[Unknown] [Name] [City.Secret]");
    addNamed(clients, Enums::FT_Combination, 8, QStringLiteral("Mix"));

    omObject *gateways = m_f->structure.AddObject(45);
    addNamed(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
    addNamed(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
    addNamed(gateways, Enums::FT_String, 3, QStringLiteral("Password"));
    testStructure::AddField(gateways, Enums::FT_Date, 4);
    testStructure::AddField(gateways, Enums::FT_Time, 5);
    testStructure::AddField(gateways, Enums::FT_String, 6);

    omObject *numbered = m_f->structure.AddObject(46);
    testStructure::AddField(numbered, Enums::FT_Number, 1);
    testStructure::AddLink(numbered, 2, 41);
    QCOMPARE(m_f->createTables(), QString());
    testStructure::AddField(gateways, Enums::FT_String, 9);
    testStructure::AddField(numbered, Enums::FT_Number, 3);

    QVERIFY(m_f->insert(QStringLiteral("t41"), {QStringLiteral("f1"), QStringLiteral("f2")},
                        {"Paris", "s3cr3t"}));
    const QStringList client{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                             QStringLiteral("f4"), QStringLiteral("f5"), QStringLiteral("f6"),
                             QStringLiteral("f8")};
    const QVariant none(QVariant::Int);
    QVERIFY(m_f->insert(QStringLiteral("t40"), client,
                        {"Ann", 2459000, "0905", 1, "pw", 1.5, "#a##b#"}));
    QVERIFY(m_f->insert(QStringLiteral("t40"), client, {"Bob", 0, "", none, "", 0, ""}));
    const QStringList gateway{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")};
    QVERIFY(m_f->insert(QStringLiteral("t45"), gateway, {"gw1", "p1", "s1"}));
    QVERIFY(m_f->insert(QStringLiteral("t45"), gateway, {"gw2", "p2", "s2"}));
    const QStringList number{QStringLiteral("f1"), QStringLiteral("f2")};
    QVERIFY(m_f->insert(QStringLiteral("t46"), number, {10, 1}));
    QVERIFY(m_f->insert(QStringLiteral("t46"), number, {20, 2}));
    QVERIFY(m_f->insert(QStringLiteral("t46"), number, {30, 1}));
}

void tst_DeraMisc::cleanup()
{
    m_f.reset();
}

QStringList tst_DeraMisc::written(const QList<engineAnswer> &answers) const
{
    QStringList items;
    for (const engineAnswer &a : answers)
        items << QStringLiteral("%1 %2").arg(a.code).arg(a.text);
    return items;
}

void tst_DeraMisc::hint_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    QTest::newRow("own and linked values as shown; secrets and unknown names stay")
        << "40||;7||;1"
        << "40||;Ann: 30.05.2020 09:05, Paris, 1.50, a, b [Secret] [Unknown] Ann [City.Secret]";
    QTest::newRow("empty values and an empty link")
        << "40||;7||;2"
        << "40||;Bob:  , , 0.00,  [Secret] [Unknown] Bob [City.Secret]";
    QTest::newRow("record not found") << "40||;7||;9"
                                      << "40||;:  , , ,  [Secret] [Unknown]  [City.Secret]";
    QTest::newRow("field that is no hint") << "40||;1||;1"
                                           << "40||;";
    QTest::newRow("no such field") << "40||;99||;1"
                                   << "40||;";
    QTest::newRow("no such object") << "77||;7||;1"
                                    << "77||;";
    QTest::newRow("two fields") << "40||;7"
                                << "";
    QTest::newRow("four fields") << "40||;7||;1||;x"
                                 << "";
}

void tst_DeraMisc::hint()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QCOMPARE(written(m_f->batch(Enums::RC_FieldHint, payload)), QStringList{"42 " + answer});
}

void tst_DeraMisc::gateways_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("records with their id first")
        << "t45||;f1,f2"
        << QStringList{"39 f0||+1||.f1||+gw1||.f2||+p1||,f0||+2||.f1||+gw2||.f2||+p2"};
    QTest::newRow("three columns")
        << "t45||;f1,f2,f3"
        << QStringList{
               "39 f0||+1||.f1||+gw1||.f2||+p1||.f3||+s1||,f0||+2||.f1||+gw2||.f2||+p2||.f3||+s2"};
    QTest::newRow("field the object lacks") << "t45||;f1,f99" << QStringList{"39 "};
    QTest::newRow("column list that is no field")
        << "t45||;f1,(SELECT group_concat(f1) FROM t40)" << QStringList{"39 "};
    QTest::newRow("table with more than a name") << "t45 WHERE f0=1||;f1" << QStringList{"39 "};
    QTest::newRow("link or unknown table") << "t99||;f1" << QStringList{"39 "};
    QTest::newRow("a read that fails") << "t45||;f1,f9" << QStringList{"39 "};
    QTest::newRow("one piece: no answer") << "t45" << QStringList();
    QTest::newRow("three pieces: no answer") << "t45||;f1||;f2" << QStringList();
}

void tst_DeraMisc::gateways()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QCOMPARE(written(m_f->single(Enums::RC_SMSGateways, payload)), answers);
}

void tst_DeraMisc::smsResult_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("answers");
    // Fields 4, 5 and 6 of gateway 1 afterwards, joined by "|".
    QTest::addColumn<QString>("stored");

    const QString reply = QStringLiteral("Accepted: \"7\"'); DROP TABLE t45; --");
    QTest::newRow("date, time and the gateway's reply")
        << "45||;t45||;1||;4||,2460000||:5||,1230||:6||," + reply << QStringList{"40 40"}
        << "2460000|1230|" + reply;
    QTest::newRow("an item whose value holds the separator is skipped")
        << "45||;t45||;1||;6||,a||,b||:5||,0800" << QStringList{"40 40"} << "0|0800|";
    QTest::newRow("empty pieces kept and skipped")
        << "45||;t45||;1||;||:6||,sent||:" << QStringList{"40 40"} << "0||sent";
    QTest::newRow("no usable item") << "45||;t45||;1||;junk" << QStringList{"40 "} << "0||";
    QTest::newRow("field the object lacks: nothing written")
        << "45||;t45||;1||;6||,sent||:99||,x" << QStringList{"40 "} << "0||";
    QTest::newRow("field id that is no number")
        << "45||;t45||;1||;6=f1, f6||,x" << QStringList{"40 "} << "0||";
    QTest::newRow("table the model lacks")
        << "45||;t45 --||;1||;6||,sent" << QStringList{"40 "} << "0||";
    QTest::newRow("three fields") << "45||;t45||;1" << QStringList{"-40 Wrong request format"}
                                  << "0||";
}

void tst_DeraMisc::smsResult()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, answers);
    QFETCH(QString, stored);
    QCOMPARE(written(m_f->batch(Enums::RC_SMSResult, payload)), answers);
    QStringList values;
    for (int field = 4; field <= 6; ++field)
        values << m_f->connection()
                      .scalar(QStringLiteral("SELECT f%1 FROM t45 WHERE f0=1").arg(field))
                      .toString();
    QCOMPARE(values.join(QLatin1Char('|')), stored);
}

void tst_DeraMisc::macro_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");

    // Sources 10, 20 and 30 in records 1 to 3, whose links are 1, 2 and 1.
    const QString t = QStringLiteral("t46");
    QTest::newRow("the first record has no previous one")
        << previous(t, 1, 1) << R"({"resultFid":5})";
    QTest::newRow("the record before the edited one")
        << previous(t, 3, 1) << R"({"resultFid":5,"value":"20"})";
    QTest::newRow("a new record follows the last one")
        << previous(t, -1, 1, "r7") << R"({"resultFid":"r7","value":"30"})";
    QTest::newRow("a new record with a dependency")
        << previous(t, -1, 1, 5, 2, "2") << R"({"resultFid":5,"value":"20"})";
    QTest::newRow("an edited record ignores the dependency")
        << previous(t, 3, 1, 5, 2, "1") << R"({"resultFid":5,"value":"20"})";
    QTest::newRow("dependency nobody has") << previous(t, -1, 1, 5, 2, "9") << R"({"resultFid":5})";
    QTest::newRow("dependency value is only compared")
        << previous(t, -1, 1, 5, 2, "9\" OR 1=1 OR \"") << R"({"resultFid":5})";
    QTest::newRow("three queries in order, another kind answered empty")
        << previous(t, 2, 1) + "|||" + previous(t, 2, 1, 6, -1, QString(), 1) + "|||" +
               previous(t, 3, 1, 7)
        << R"({"resultFid":5,"value":"10"}|||{}|||{"resultFid":7,"value":"20"})";
    QTest::newRow("edited record not found: one error, the rest dropped")
        << previous(t, 1, 1) + "|||" + previous(t, 99, 1) + "|||" + previous(t, 3, 1)
        << R"({"error":"Database operation failed"})";
    QTest::newRow("table the model lacks")
        << previous("t46 WHERE 1=1", 3, 1) << R"({"error":"Wrong request format"})";
    QTest::newRow("source field the object lacks")
        << previous(t, 3, 9) << R"({"error":"Wrong request format"})";
}

void tst_DeraMisc::macro()
{
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QCOMPARE(written(m_f->single(Enums::RC_MacroQuery, payload)), QStringList{"43 " + answer});
}

void tst_DeraMisc::macroValueReadFails()
{
    const QList<engineAnswer> got =
        m_f->single(Enums::RC_MacroQuery, previous(QStringLiteral("t46"), 3, 3));
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().code, int(Enums::RC_MacroQuery));
    const QJsonObject reply = QJsonDocument::fromJson(got.first().text.toUtf8()).object();
    QCOMPARE(reply.keys(), QStringList{"error"});
    QVERIFY2(reply.value("error").toString().startsWith("Database operation failed "),
             qPrintable(got.first().text));
    QVERIFY(reply.value("error").toString().size() > 26);
}

QTEST_GUILESS_MAIN(tst_DeraMisc)
#include "tst_deramisc.moc"
