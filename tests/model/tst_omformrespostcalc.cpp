#include "model/omformrespostcalc.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

class tst_omFormResPostCalc : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void roundTrip();
    void xml();
    void getFieldsList_data();
    void getFieldsList();
};

void tst_omFormResPostCalc::reading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("id and name only") << R"({"id":2,"n":"Rest"})" << true << 2 << "Rest";
    QTest::newRow("no name: id taken") << R"({"id":2,"fla":"[A]"})" << false << 2 << "";
    QTest::newRow("no id") << R"({"n":"Rest"})" << false << -1 << "";
}

void tst_omFormResPostCalc::reading()
{
    QFETCH(QString, json);
    QFETCH(bool, ok);
    QFETCH(int, id);
    QFETCH(QString, name);
    omFormResPostCalc calc;
    QCOMPARE(calc.LoadJson(QJsonDocument::fromJson(json.toUtf8()).object()), ok);
    QCOMPARE(calc.id, id);
    QCOMPARE(calc.name, name);
    QCOMPARE(calc.total, 0);
    QCOMPARE(calc.decimals, 0);
    QVERIFY(calc.prefix.isEmpty());
    QVERIFY(calc.formula.isEmpty());
}

void tst_omFormResPostCalc::roundTrip()
{
    omFormResPostCalc calc;
    calc.id = 3;
    calc.name = QStringLiteral("Margin");
    calc.prefix = QStringLiteral("m.");
    calc.total = Enums::TV_Row;
    calc.decimals = 2;
    calc.formula = QStringLiteral("[p.Paid]-[Cost]");
    const QJsonObject json = calc.ToJsonObject();
    QCOMPARE(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)),
             QStringLiteral(R"({"dec":2,"fla":"[p.Paid]-[Cost]","id":3,"n":"Margin",)"
                            R"("pr":"m.","tot":2})"));
    omFormResPostCalc read;
    QVERIFY(read.LoadJson(json));
    QCOMPARE(read.ToJsonObject(), json);
    QCOMPARE(read.PrefixedName(), QStringLiteral("m.Margin"));

    omFormResPostCalc copy(calc);
    QCOMPARE(copy.ToJsonObject(), json);
    QVERIFY(copy.parent() == nullptr);

    omFormResPostCalc empty;
    QCOMPARE(QString::fromUtf8(QJsonDocument(empty.ToJsonObject()).toJson(QJsonDocument::Compact)),
             QStringLiteral(R"({"id":-1,"n":""})"));
}

void tst_omFormResPostCalc::xml()
{
    QDomDocument doc;
    // The formula "[A]*2" in Base64, as the older structure may keep it.
    QVERIFY(doc.setContent(QStringLiteral(
        R"(<PC><c id="1" n="Double" pr="d." dec="1" tot="1" fla="W0FdKjI="/><c id="2"/>)"
        R"(<c id="3" n="Plain" fla="[A]+[B]"/></PC>)")));
    const QDomNodeList nodes = doc.documentElement().childNodes();
    omFormResPostCalc first;
    QDomNode node = nodes.at(0);
    QVERIFY(first.Load(&node));
    QCOMPARE(first.PrefixedName(), QStringLiteral("d.Double"));
    QCOMPARE(first.decimals, 1);
    QCOMPARE(first.total, 1);
    QCOMPARE(first.formula, QStringLiteral("[A]*2"));
    omFormResPostCalc second;
    node = nodes.at(1);
    QVERIFY(!second.Load(&node));
    omFormResPostCalc third;
    node = nodes.at(2);
    QVERIFY(third.Load(&node));
    QCOMPARE(third.total, 0);
    QCOMPARE(third.formula, QStringLiteral("[A]+[B]"));
}

void tst_omFormResPostCalc::getFieldsList_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("duplicates and a call") << "[A]+[B]*[A]-[F(x)]" << QStringList{"A", "B"};
    QTest::newRow("prefixed names") << "[p.Paid]/[Cost]" << QStringList{"p.Paid", "Cost"};
    QTest::newRow("unclosed") << "[A]+[B" << QStringList{"A"};
    QTest::newRow("none") << "2*3" << QStringList{};
}

void tst_omFormResPostCalc::getFieldsList()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, names);
    omFormResPostCalc calc;
    calc.formula = formula;
    QCOMPARE(calc.GetFieldsList(), names);
}

QTEST_GUILESS_MAIN(tst_omFormResPostCalc)
#include "tst_omformrespostcalc.moc"
