#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

} // namespace

class tst_omFormResResField : public QObject
{
    Q_OBJECT
private slots:
    void defaultsRoundTrip();
    void fullRoundTrip();
    void columnReading_data();
    void columnReading();
    void calcReading_data();
    void calcReading();
    void columnSkipsFailedCalc();
    void xmlColumn_data();
    void xmlColumn();
    void xmlCalc();
    void getDateField_data();
    void getDateField();
    void copies();
};

void tst_omFormResResField::defaultsRoundTrip()
{
    omFormResResField column;
    QCOMPARE(compact(column.ToJsonObject()),
             QStringLiteral(R"({"CA":[],"cd":1,"cp":1,"id":-1,"l":1,"n":""})"));
    omFormResResField read;
    QVERIFY(read.LoadJson(column.ToJsonObject()));
    QCOMPARE(read.ToJsonObject(), column.ToJsonObject());
    QVERIFY(read.inList);
    QCOMPARE(read.total, 0);

    omFormResResFieldCalc calc;
    QCOMPARE(compact(calc.ToJsonObject()),
             QStringLiteral(R"({"lfid":-1,"oid":-1,"plus":1,"sfid":-1})"));
}

void tst_omFormResResField::fullRoundTrip()
{
    omFormResResField column;
    column.id = 4;
    column.name = QStringLiteral("Paid");
    column.prefix = QStringLiteral("p.");
    column.inList = false;
    column.total = Enums::TV_Row;
    column.decimals = 2;
    column.dateType = Enums::CD_UpTo;
    column.periodType = Enums::CP_InPeriod;
    auto plus = QSharedPointer<omFormResResFieldCalc>::create();
    plus->objectId = 7;
    plus->linkFieldId = 3;
    plus->sumFieldId = 5;
    plus->condition = QStringLiteral("[Kind]=1, [Sum]>0");
    plus->dateField = QStringLiteral("[Order.Date]");
    auto minus = QSharedPointer<omFormResResFieldCalc>::create();
    minus->objectId = 8;
    minus->linkFieldId = 2;
    minus->sumFieldId = 6;
    minus->plus = false;
    column.calcs = {plus, minus};

    const QJsonObject json = column.ToJsonObject();
    QCOMPARE(json.value("pr").toString(), QStringLiteral("p."));
    QVERIFY(!json.contains("l"));
    QCOMPARE(json.value("CA").toArray().at(1).toObject().contains("plus"), false);

    omFormResResField read;
    QVERIFY(read.LoadJson(json));
    QCOMPARE(read.ToJsonObject(), json);
    QCOMPARE(read.PrefixedName(), QStringLiteral("p.Paid"));
    QCOMPARE(read.calcs.size(), 2);
    QCOMPARE(read.calcs.at(0)->condition, plus->condition);
    QCOMPARE(read.calcs.at(0)->dateField, plus->dateField);
    QVERIFY(!read.calcs.at(1)->plus);
}

void tst_omFormResResField::columnReading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("total");
    QTest::newRow("no l: hidden") << R"({"id":3,"n":"A","tot":1})" << true << 3 << false << 1;
    QTest::newRow("l 0 still listed") << R"({"id":3,"n":"A","l":0})" << true << 3 << true << 0;
    QTest::newRow("tot absent: 0") << R"({"id":3,"n":"A","l":1})" << true << 3 << true << 0;
    QTest::newRow("no n: id taken") << R"({"id":3,"l":1})" << false << 3 << true << 0;
    QTest::newRow("no id: nothing") << R"({"n":"A"})" << false << -1 << true << 0;
}

void tst_omFormResResField::columnReading()
{
    QFETCH(QString, json);
    QFETCH(bool, ok);
    QFETCH(int, id);
    QFETCH(bool, inList);
    QFETCH(int, total);
    omFormResResField column;
    QCOMPARE(column.LoadJson(parse(json)), ok);
    QCOMPARE(column.id, id);
    QCOMPARE(column.inList, inList);
    QCOMPARE(column.total, total);
    if (!ok)
        QVERIFY(column.name.isEmpty());
}

void tst_omFormResResField::calcReading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("plus");
    QTest::newRow("complete, no plus: subtracts")
        << R"({"oid":1,"lfid":2,"sfid":3,"cond":"[A]>0"})" << true << QList<int>{1, 2, 3} << false;
    QTest::newRow("plus of any value adds")
        << R"({"oid":1,"lfid":2,"sfid":3,"plus":0})" << true << QList<int>{1, 2, 3} << true;
    QTest::newRow("no sfid") << R"({"oid":1,"lfid":2,"plus":1})" << false << QList<int>{1, 2, -1}
                             << true;
    QTest::newRow("no lfid") << R"({"oid":1,"sfid":3})" << false << QList<int>{1, -1, -1} << true;
    QTest::newRow("no oid") << R"({"lfid":2,"sfid":3})" << false << QList<int>{-1, -1, -1} << true;
}

void tst_omFormResResField::calcReading()
{
    QFETCH(QString, json);
    QFETCH(bool, ok);
    QFETCH(QList<int>, ids);
    QFETCH(bool, plus);
    omFormResResFieldCalc calc;
    QCOMPARE(calc.LoadJson(parse(json)), ok);
    QCOMPARE((QList<int>{calc.objectId, calc.linkFieldId, calc.sumFieldId}), ids);
    QCOMPARE(calc.plus, plus);
}

void tst_omFormResResField::columnSkipsFailedCalc()
{
    omFormResResField column;
    QVERIFY(column.LoadJson(
        parse(R"({"id":2,"n":"Sum","CA":[{"oid":1,"lfid":2},{"oid":4,"lfid":5,"sfid":6},"x"]})")));
    QCOMPARE(column.calcs.size(), 1);
    QCOMPARE(column.calcs.at(0)->objectId, 4);
}

void tst_omFormResResField::xmlColumn_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("calcCount");
    QTest::newRow("no l: listed") << R"(<r id="1" n="A"/>)" << true << true << 0;
    QTest::newRow("l 0: hidden") << R"(<r id="1" n="A" l="0"/>)" << true << false << 0;
    QTest::newRow("l 1: listed") << R"(<r id="1" n="A" l="1"/>)" << true << true << 0;
    QTest::newRow("no n") << R"(<r id="1" l="1"/>)" << false << true << 0;
    QTest::newRow("calculations, one incomplete")
        << R"(<r id="1" n="A"><CA><c oid="1" lfid="2" sfid="3"/><c oid="1" lfid="2"/>)"
           R"(<c oid="4" lfid="5" sfid="6" plus="1"/></CA></r>)"
        << true << true << 2;
}

void tst_omFormResResField::xmlColumn()
{
    QFETCH(QString, xml);
    QFETCH(bool, ok);
    QFETCH(bool, inList);
    QFETCH(int, calcCount);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomNode node = doc.documentElement();
    omFormResResField column;
    QCOMPARE(column.Load(&node), ok);
    QCOMPARE(column.inList, inList);
    QCOMPARE(column.calcs.size(), calcCount);
}

void tst_omFormResResField::xmlCalc()
{
    // "[A]>0" in Base64.
    QDomDocument doc;
    QVERIFY(doc.setContent(
        QStringLiteral(R"(<r id="5" n="Sum" pr="s." dec="2" tot="1" cd="3" cp="2"><CA>)"
                       R"(<c oid="1" lfid="2" sfid="3" cond="W0FdPjA=" date_f="[Date]"/>)"
                       R"(<c oid="1" lfid="2" sfid="3" cond="[B]=1"/></CA></r>)")));
    QDomNode node = doc.documentElement();
    omFormResResField column;
    QVERIFY(column.Load(&node));
    QCOMPARE(column.PrefixedName(), QStringLiteral("s.Sum"));
    QCOMPARE(column.decimals, 2);
    QCOMPARE(column.total, 1);
    QCOMPARE(column.dateType, 3);
    QCOMPARE(column.periodType, 2);
    QCOMPARE(column.calcs.size(), 2);
    QCOMPARE(column.calcs.at(0)->condition, QStringLiteral("[A]>0"));
    QVERIFY(!column.calcs.at(0)->plus);
    QCOMPARE(column.calcs.at(0)->GetDateField(), QStringLiteral("Date"));
    QCOMPARE(column.calcs.at(1)->condition, QStringLiteral("[B]=1"));
}

void tst_omFormResResField::getDateField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("linked field") << "[Sale.Date]"
                                  << "Sale.Date";
    QTest::newRow("last pair wins") << "[Date] [Other]"
                                    << "Other";
    QTest::newRow("no brackets") << "Date"
                                 << "";
    QTest::newRow("unclosed last") << "[Date] [Other"
                                   << "Date";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_omFormResResField::getDateField()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    omFormResResFieldCalc calc;
    calc.dateField = text;
    QCOMPARE(calc.GetDateField(), name);
}

void tst_omFormResResField::copies()
{
    omFormResResField source;
    source.id = 9;
    source.name = QStringLiteral("Net");
    source.prefix = QStringLiteral("n.");
    source.inList = false;
    source.total = Enums::TV_Bottom;
    source.decimals = 3;
    source.dateType = Enums::CD_From;
    source.periodType = Enums::CP_UntilEnd;
    auto calc = QSharedPointer<omFormResResFieldCalc>::create();
    calc->objectId = 2;
    calc->linkFieldId = 4;
    calc->sumFieldId = 6;
    calc->plus = false;
    calc->condition = QStringLiteral("[A]>1");
    calc->dateField = QStringLiteral("[D]");
    source.calcs.append(calc);

    omFormResResField deep = omFormResResField::Copy(source);
    QVERIFY(deep.parent() == nullptr);
    QCOMPARE(deep.ToJsonObject(), source.ToJsonObject());
    QCOMPARE(deep.calcs.size(), 1);
    QVERIFY(deep.calcs.at(0) != calc);
    deep.calcs.at(0)->condition = QStringLiteral("[A]>2");
    deep.calcs.at(0)->sumFieldId = 7;
    QCOMPARE(calc->condition, QStringLiteral("[A]>1"));
    QCOMPARE(calc->sumFieldId, 6);

    omFormResResField shallow(source);
    QCOMPARE(shallow.ToJsonObject(), source.ToJsonObject());
    QVERIFY(shallow.calcs.at(0) == calc);

    omFormResResFieldCalc calcCopy(*calc);
    QCOMPARE(calcCopy.ToJsonObject(), calc->ToJsonObject());
}

QTEST_GUILESS_MAIN(tst_omFormResResField)
#include "tst_omformresresfield.moc"
