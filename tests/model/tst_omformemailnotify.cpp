#include "jsontestutil.h"
#include "model/omformemailfield.h"
#include "model/omformemailnotify.h"
#include "model/omformemailobjfield.h"
#include "model/omformemailstringfield.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

using JsonTestUtil::json;
using JsonTestUtil::readFile;
using JsonTestUtil::sameJson;

std::unique_ptr<omFormEmailNotify> readForm(const QJsonObject &element)
{
    auto form = std::make_unique<omFormEmailNotify>(element.value(QLatin1String("id")).toInt(-1),
                                                    element.value(QLatin1String("n")).toString(),
                                                    element.value(QLatin1String("oid")).toInt(-1));
    form->LoadJson(element);
    return form;
}

QList<int> fieldIds(const omFormEmailNotify &form)
{
    QList<int> ids;
    for (const auto &field : form.fields)
        ids.append(field->id);
    return ids;
}

} // namespace

class tst_omFormEmailNotify : public QObject
{
    Q_OBJECT
private slots:
    void newForm();
    void fullFormRoundTrips();
    void firstFieldAlwaysListed();
    void lists_data();
    void lists();
    void menuFlag_data();
    void menuFlag();
    void fieldElements();
    void lookups();
    void copies();
    void olderXmlReadsNothing();
};

void tst_omFormEmailNotify::newForm()
{
    omFormEmailNotify form(-1, QStringLiteral("Notes"), 5);
    QVERIFY(sameJson(form.ToJsonObject(), json(R"({"t":6,"id":1,"n":"Notes","oid":5,"lp":true,
                                                   "btn":"","etabs":"","tabs":"","FF":[]})")));
    omFormEmailNotify working;
    QCOMPARE(int(working.type), 6);
    QCOMPARE(working.id, 1);
    QCOMPARE(working.objectId, -1);
    QCOMPARE(working.recipientFid, -1);
    QCOMPARE(working.resultFid, -1);
}

void tst_omFormEmailNotify::fullFormRoundTrips()
{
    const QJsonObject fixture = json(readFile(QStringLiteral("email_form.json")));
    QVERIFY(!fixture.isEmpty());
    std::unique_ptr<omFormEmailNotify> form = readForm(fixture);
    QCOMPARE(fieldIds(*form), (QList<int>{4, 3, 7, 10, 11, 13, 14}));
    QVERIFY(!form->inMenu);
    QCOMPARE(form->emailServer, QStringLiteral("office@example.org"));
    QCOMPARE(form->doneValue, QStringLiteral("Sent"));
    QCOMPARE(form->buttons,
             (QList<Enums::BtnType>{Enums::Btn_Create, Enums::Btn_Edit, Enums::Btn_Delete}));
    auto *object = qobject_cast<omFormEmailObjField *>(form->fields.at(1).data());
    QVERIFY(object);
    QCOMPARE(object->gotoId, 2);
    QCOMPARE(object->initialFilter, QStringLiteral("[~User.Id]"));
    QVERIFY(sameJson(form->ToJsonObject(), fixture));
}

void tst_omFormEmailNotify::firstFieldAlwaysListed()
{
    std::unique_ptr<omFormEmailNotify> form =
        readForm(json(R"({"t":6,"id":2,"n":"E","oid":1,"FF":[{"id":1,"t":2},{"id":2,"t":3}]})"));
    // A field element without "l" is not listed, although a new field is.
    QVERIFY(!form->fields.at(0)->inList);
    QVERIFY(!form->fields.at(1)->inList);
    const QJsonObject written = form->ToJsonObject();
    QVERIFY(sameJson(written, json(R"({"t":6,"id":2,"n":"E","oid":1,"lp":true,"btn":"",
                                      "etabs":"","tabs":"","FF":[{"id":1,"t":2,"l":1},
                                      {"id":2,"t":3}]})")));
    QVERIFY(form->fields.at(0)->inList);
    QVERIFY(!form->fields.at(1)->inList);
}

void tst_omFormEmailNotify::lists_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QList<int>>("editTabs");
    QTest::newRow("repeats, empty pieces, words")
        << QByteArray(R"({"btn":"1,1,x","tabs":"3,1,3,,word","etabs":"2,2"})") << QList<int>{1, 1}
        << QList<int>{3, 1} << QList<int>{2};
    QTest::newRow("empty texts") << QByteArray(R"({"btn":"","tabs":"","etabs":""})") << QList<int>()
                                 << QList<int>() << QList<int>();
}

void tst_omFormEmailNotify::lists()
{
    QFETCH(QByteArray, element);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, tabs);
    QFETCH(QList<int>, editTabs);
    omFormEmailNotify form(2, QStringLiteral("E"), 1);
    form.LoadJson(json(element));
    QList<int> buttonNumbers;
    for (const Enums::BtnType button : qAsConst(form.buttons))
        buttonNumbers.append(int(button));
    QCOMPARE(buttonNumbers, buttons);
    QCOMPARE(form.tabs, tabs);
    QCOMPARE(form.editTabs, editTabs);
}

void tst_omFormEmailNotify::menuFlag_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("inMenu");
    QTest::newRow("absent keeps it") << QByteArray("{}") << true;
    QTest::newRow("false") << QByteArray(R"({"lp":false})") << false;
    QTest::newRow("number is no boolean") << QByteArray(R"({"lp":1})") << false;
    QTest::newRow("true") << QByteArray(R"({"lp":true})") << true;
}

void tst_omFormEmailNotify::menuFlag()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, inMenu);
    omFormEmailNotify form(2, QStringLiteral("E"), 1);
    form.LoadJson(json(element));
    QCOMPARE(form.inMenu, inMenu);
    QCOMPARE(form.ToJsonObject().value(QLatin1String("lp")), QJsonValue(inMenu));
}

void tst_omFormEmailNotify::fieldElements()
{
    std::unique_ptr<omFormEmailNotify> form = readForm(json(R"({"t":6,"id":2,"n":"E","FF":[
        {"id":1,"t":4,"l":1},{"id":2,"t":24},{"t":1},{"id":3},{"id":-1,"t":1},{"id":4,"t":-1},
        {"id":5,"t":2,"f":1,"l":1},{"id":6,"t":3,"f":1},{"id":7,"t":5,"f":2},{"id":8,"t":31},
        {"id":9,"t":1,"f":2,"fini":"x"}]})"));
    QCOMPARE(fieldIds(*form), (QList<int>{5, 6, 7, 9}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form->fields.at(i)->filter, 0);
        QVERIFY(!form->fields.at(i)->ToJsonObject().contains(QLatin1String("f")));
    }
    auto *string = qobject_cast<omFormEmailStringField *>(form->fields.at(3).data());
    QCOMPARE(string->filter, 2);
    QVERIFY(string->initialFilter.isEmpty());
}

void tst_omFormEmailNotify::lookups()
{
    std::unique_ptr<omFormEmailNotify> form =
        readForm(json(readFile(QStringLiteral("email_form.json"))));
    QCOMPARE(omFormEmailNotify::FindField(form.get(), 7), form->fields.at(2).data());
    QVERIFY(!omFormEmailNotify::FindField(form.get(), 99));
    QVERIFY(!omFormEmailNotify::FindField(nullptr, 7));
    const QList<omFormEmailField *> dates =
        omFormEmailNotify::FindFieldsByType(form.get(), Enums::FT_Date);
    QCOMPARE(dates, QList<omFormEmailField *>{form->fields.at(3).data()});
    QVERIFY(omFormEmailNotify::FindFieldsByType(form.get(), Enums::FT_Text).isEmpty());
    QVERIFY(omFormEmailNotify::FindFieldsByType(nullptr, Enums::FT_Date).isEmpty());
}

void tst_omFormEmailNotify::copies()
{
    const QJsonObject fixture = json(readFile(QStringLiteral("email_form.json")));
    std::unique_ptr<omFormEmailNotify> source = readForm(fixture);

    // Copy makes new fields of the same kinds.
    auto deep = std::make_unique<omFormEmailNotify>(omFormEmailNotify::Copy(*source));
    QVERIFY(sameJson(deep->ToJsonObject(), fixture));
    for (int i = 0; i < source->fields.size(); ++i) {
        QVERIFY(deep->fields.at(i) != source->fields.at(i));
        QCOMPARE(deep->fields.at(i)->metaObject(), source->fields.at(i)->metaObject());
    }
    auto *string = qobject_cast<omFormEmailStringField *>(source->fields.at(6).data());
    string->initialFilter = QStringLiteral("kept in memory");
    auto deepAgain = std::make_unique<omFormEmailNotify>(omFormEmailNotify::Copy(*source));
    QCOMPARE(qobject_cast<omFormEmailStringField *>(deepAgain->fields.at(6).data())->initialFilter,
             QStringLiteral("kept in memory"));
    deep->fields.at(0)->filter = 0;
    QCOMPARE(source->fields.at(0)->filter, 2);

    // The copy constructor and assignment share them.
    omFormEmailNotify shared(*source);
    QVERIFY(sameJson(shared.ToJsonObject(), fixture));
    shared.fields.at(0)->filter = 1;
    QCOMPARE(source->fields.at(0)->filter, 1);
    omFormEmailNotify assigned;
    assigned = *source;
    QCOMPARE(assigned.fields.at(1), source->fields.at(1));
    QCOMPARE(assigned.doneResultValue, QStringLiteral("ok"));

    // Shared fields outlive the form they were read into.
    source.reset();
    QCOMPARE(shared.fields.at(0)->filter, 1);
    QCOMPARE(assigned.fields.size(), 7);
}

void tst_omFormEmailNotify::olderXmlReadsNothing()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArrayLiteral(
        R"(<f t="6" id="3" n="E" oid="2" pr="p" lp="0" btn="1" recipientFid="4"><FF><c id="1" t="1"/></FF></f>)")));
    QDomNode node = doc.documentElement();
    std::unique_ptr<omForm> form(
        omForm::createForm(Enums::FormT_EmailNotify, 3, QStringLiteral("E"), 2));
    form->Load(&node);
    QVERIFY(sameJson(form->ToJsonObject(), json(R"({"t":6,"id":3,"n":"E","oid":2,"lp":true,
                                                   "btn":"","etabs":"","tabs":"","FF":[]})")));
}

QTEST_GUILESS_MAIN(tst_omFormEmailNotify)
#include "tst_omformemailnotify.moc"
