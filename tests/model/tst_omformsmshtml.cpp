#include "jsontestutil.h"
#include "model/omformhtml.h"
#include "model/omformsms.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

namespace {

using JsonTestUtil::json;
using JsonTestUtil::sameJson;

void loadXml(omForm *form, const QByteArray &xml)
{
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomNode node = doc.documentElement();
    form->Load(&node);
}

} // namespace

// The SMS-mailing and HTML forms: two small form kinds with a few keys of their own.
class tst_omFormSmsHtml : public QObject
{
    Q_OBJECT
private slots:
    void newSmsForm();
    void smsRecipientKeys_data();
    void smsRecipientKeys();
    void smsRoundTripAndCopies();
    void smsOlderXml_data();
    void smsOlderXml();
    void htmlWriting();
    void htmlRoundTripAndCopies();
    void htmlOlderXml_data();
    void htmlOlderXml();
};

void tst_omFormSmsHtml::newSmsForm()
{
    omFormSMS form(-1, QStringLiteral("Mailing"), 7);
    QVERIFY(sameJson(form.ToJsonObject(), json(R"({"t":5,"id":1,"n":"Mailing","oid":7})")));
    omFormSMS working;
    QCOMPARE(int(working.type), 5);
    QCOMPARE(working.objectId, -1);
    QCOMPARE(working.phoneFid, -1);
}

void tst_omFormSmsHtml::smsRecipientKeys_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("recipient");
    QTest::addColumn<int>("phone");
    QTest::addColumn<int>("gateway");
    QTest::newRow("with roid") << QByteArray(R"({"roid":3,"rpfid":4,"rgfid":5})") << 3 << 4 << 5;
    QTest::newRow("without roid") << QByteArray(R"({"rpfid":4,"rgfid":5})") << -1 << -1 << -1;
    QTest::newRow("roid -1 still reads them")
        << QByteArray(R"({"roid":-1,"rpfid":4})") << -1 << 4 << -1;
    QTest::newRow("not a number") << QByteArray(R"({"roid":"x","rgfid":true})") << 0 << -1 << 0;
}

void tst_omFormSmsHtml::smsRecipientKeys()
{
    QFETCH(QByteArray, element);
    QFETCH(int, recipient);
    QFETCH(int, phone);
    QFETCH(int, gateway);
    omFormSMS form(2, QStringLiteral("S"), 1);
    form.LoadJson(json(element));
    QCOMPARE(form.recipientObjectId, recipient);
    QCOMPARE(form.phoneFid, phone);
    QCOMPARE(form.gatewayFid, gateway);
    // The recipient's fields are written only with their object.
    const QJsonObject written = form.ToJsonObject();
    QCOMPARE(written.contains(QLatin1String("rpfid")), recipient != -1 && phone != -1);
    QCOMPARE(written.contains(QLatin1String("rgfid")), recipient != -1 && gateway != -1);
}

void tst_omFormSmsHtml::smsRoundTripAndCopies()
{
    const QJsonObject full = json(R"({"t":5,"id":4,"n":"S","oid":2,"pr":"p","g":"G","ttf":3,
        "roid":6,"rpfid":7,"rgfid":8,"textFid":9,"dateFid":10,"timeFid":11,"resFid":12})");
    omFormSMS form(4, QStringLiteral("S"), 2);
    form.LoadJson(full);
    QVERIFY(sameJson(form.ToJsonObject(), full));
    omFormSMS copy(form);
    QVERIFY(sameJson(copy.ToJsonObject(), full));
    omFormSMS assigned;
    assigned = form;
    QVERIFY(sameJson(assigned.ToJsonObject(), full));
    assigned.textFid = 1;
    QCOMPARE(form.textFid, 9);
}

void tst_omFormSmsHtml::smsOlderXml_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("all") << QByteArray(R"(<f pr="p" g="G" ttf="3" roid="6" rpfid="7" rgfid="8"
                                            textFid="9" dateFid="10" timeFid="11" resFid="x"/>)")
                         << QByteArray(R"({"t":5,"id":4,"n":"S","oid":2,"pr":"p","g":"G","ttf":3,
                                           "roid":6,"rpfid":7,"rgfid":8,"textFid":9,
                                           "dateFid":10,"timeFid":11,"resFid":0})");
    QTest::newRow("no roid") << QByteArray(R"(<f rpfid="7" rgfid="8" ttf="2"/>)")
                             << QByteArray(R"({"t":5,"id":4,"n":"S","oid":2,"ttf":2})");
}

void tst_omFormSmsHtml::smsOlderXml()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, written);
    omFormSMS form(4, QStringLiteral("S"), 2);
    loadXml(&form, element);
    QVERIFY(sameJson(form.ToJsonObject(), json(written)));
    QCOMPARE(form.phoneFid, form.recipientObjectId == -1 ? -1 : 7);
}

void tst_omFormSmsHtml::htmlWriting()
{
    omFormHtml form(-1, QStringLiteral("Page"));
    QVERIFY(sameJson(form.ToJsonObject(), json(R"({"t":4,"id":1,"n":"Page","v":1})")));
    omFormHtml working;
    QCOMPARE(int(working.type), 4);
    QCOMPARE(working.objectId, -1);
    QCOMPARE(working.view, 1);
    working.objectId = 5;
    QVERIFY(!working.ToJsonObject().contains(QLatin1String("oid")));
}

void tst_omFormSmsHtml::htmlRoundTripAndCopies()
{
    const QJsonObject full = json(
        R"({"t":4,"id":3,"n":"Page","pr":"p","g":"G","v":3,"src":"<a href=\"Orders\">x</a>"})");
    omFormHtml form(3, QStringLiteral("Page"));
    form.LoadJson(full);
    QCOMPARE(form.view, 3);
    QVERIFY(sameJson(form.ToJsonObject(), full));
    omFormHtml copy(form);
    QVERIFY(sameJson(copy.ToJsonObject(), full));
    omFormHtml assigned;
    assigned = form;
    QVERIFY(sameJson(assigned.ToJsonObject(), full));
    // Absent keys keep what the form holds.
    form.LoadJson(json(R"({"n":"other"})"));
    QVERIFY(sameJson(form.ToJsonObject(), full));
}

void tst_omFormSmsHtml::htmlOlderXml_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("source");
    // "PGI+w6Q8L2I+" is Base64 of "<b>ä</b>" in UTF-8.
    QTest::newRow("Base64 decoded")
        << QByteArray(R"(<f src="PGI+w6Q8L2I+" v="3"/>)") << QStringLiteral("<b>\u00e4</b>");
    QTest::newRow("length no multiple of 4")
        << QByteArray(R"(<f src="PGI+w6Q8L2I"/>)") << QStringLiteral("PGI+w6Q8L2I");
    QTest::newRow("outside the alphabet")
        << QByteArray(R"(<f src="&lt;p&gt;"/>)") << QStringLiteral("<p>");
    QTest::newRow("no source") << QByteArray(R"(<f/>)") << QString();
}

void tst_omFormSmsHtml::htmlOlderXml()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, source);
    omFormHtml form(3, QStringLiteral("Page"));
    loadXml(&form, element);
    QCOMPARE(form.source, source);
    QCOMPARE(form.view, 1);
}

QTEST_GUILESS_MAIN(tst_omFormSmsHtml)
#include "tst_omformsmshtml.moc"
