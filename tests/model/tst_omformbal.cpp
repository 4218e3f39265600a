#include "jsontestutil.h"
#include "model/omformbal.h"
#include "model/omformbalextrafield.h"
#include "model/omformbalfield.h"
#include "model/omformbalobj.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

using JsonTestUtil::json;
using JsonTestUtil::readFile;
using JsonTestUtil::sameJson;

// What the structure reader does: the form from "t", "id", "n" and "oid", then the rest.
std::unique_ptr<omFormBal> readForm(const QJsonObject &element)
{
    auto form = std::make_unique<omFormBal>(element.value(QLatin1String("id")).toInt(-1),
                                            element.value(QLatin1String("n")).toString(),
                                            element.value(QLatin1String("oid")).toInt(-1));
    form->LoadJson(element);
    return form;
}

QList<int> filterIds(const omFormBal &form)
{
    QList<int> ids;
    for (const auto &field : form.filterFields)
        ids.append(field->id);
    return ids;
}

} // namespace

class tst_omFormBal : public QObject
{
    Q_OBJECT
private slots:
    void newForm();
    void flagsReadByPresence();
    void headers();
    void fullFormRoundTrips();
    void elementsSkipped_data();
    void elementsSkipped();
    void filterOutsidePanelsRoundTrips();
    void balanceObjects();
    void lookups();
    void copiesShareChildren();
    void olderXml();
    void olderXmlWithoutNextId();
};

void tst_omFormBal::newForm()
{
    omFormBal form(-1, QStringLiteral("Bal"), 7);
    QCOMPARE(form.id, 1);
    QCOMPARE(int(form.type), 3);
    QVERIFY(
        sameJson(form.ToJsonObject(), json(R"({"t":3,"id":1,"n":"Bal","oid":7,"ov":1,"dsa":1,"bv":1,
                              "FF":{"nid":1,"FL":[]},"BOO":[],"FIF":[]})")));
    omFormBal working;
    QCOMPARE(working.id, 1);
    QCOMPARE(working.objectId, -1);
    QCOMPARE(working.operationHeader, QStringLiteral("Operation"));
    QCOMPARE(working.balanceHeader, QStringLiteral("Balance"));
    QVERIFY(working.inMenu);
    QVERIFY(!working.hideRecordCount);
}

void tst_omFormBal::flagsReadByPresence()
{
    std::unique_ptr<omFormBal> form =
        readForm(json(R"({"t":3,"id":2,"n":"B","oid":1,"FF":{"nid":1}})"));
    QVERIFY(!form->operationShown && !form->datesAscending && !form->amountsShown);
    QVERIFY(!form->hideRecordCount);
    form = readForm(json(R"({"t":3,"id":2,"n":"B","ov":0,"dsa":false,"bv":null,"hrc":0,
                             "lp":false})"));
    QVERIFY(form->operationShown && form->datesAscending && form->amountsShown);
    QVERIFY(form->hideRecordCount);
    // The menu flag belongs to other kinds.
    QVERIFY(form->inMenu);
    QVERIFY(!form->ToJsonObject().contains(QLatin1String("lp")));
}

void tst_omFormBal::headers()
{
    omFormBal form(3, QStringLiteral("B"), 1);
    form.operationHeader = QStringLiteral("Kind");
    form.incomeHeader = QString();
    const QJsonObject written = form.ToJsonObject();
    QCOMPARE(written.value(QLatin1String("oh")).toString(), QStringLiteral("Kind"));
    QVERIFY(written.contains(QLatin1String("ih")));
    QCOMPARE(written.value(QLatin1String("ih")).toString(), QString());
    for (const char *key : {"dh", "eh", "bh"})
        QVERIFY2(!written.contains(QLatin1String(key)), key);

    std::unique_ptr<omFormBal> read = readForm(written);
    QCOMPARE(read->operationHeader, QStringLiteral("Kind"));
    QCOMPARE(read->incomeHeader, QString());
    QCOMPARE(read->dateHeader, QStringLiteral("Date"));
    QCOMPARE(read->expenseHeader, QStringLiteral("Expense"));
}

void tst_omFormBal::fullFormRoundTrips()
{
    const QJsonObject fixture = json(readFile(QStringLiteral("balance_form.json")));
    QVERIFY(!fixture.isEmpty());
    std::unique_ptr<omFormBal> form = readForm(fixture);
    QCOMPARE(form->extraFields.size(), 2);
    QCOMPARE(form->balObjects.size(), 2);
    QCOMPARE(filterIds(*form), (QList<int>{1, 3, 5, 7}));
    QCOMPARE(form->nextExtraId, 3);
    QCOMPARE(form->GetBalObject(0)->color, QStringLiteral("#ff0000"));
    QCOMPARE(form->FindFilterField(1)->initialFilter, QStringLiteral("[~User.Name]"));
    QCOMPARE(form->FindFilterField(5)->filter, 1);
    QVERIFY(sameJson(form->ToJsonObject(), fixture));
}

void tst_omFormBal::elementsSkipped_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("objects");
    QTest::addColumn<QList<int>>("filters");

    QTest::newRow("no nid reads no children")
        << QByteArray(R"({"FF":{"FL":[{"id":1,"t":1}]},"BOO":[{"oid":1,"lfid":2}],
                          "FIF":[{"id":1,"t":1}]})")
        << QList<int>() << 0 << QList<int>();
    QTest::newRow("no FF reads no children")
        << QByteArray(R"({"BOO":[{"oid":1,"lfid":2}],"FIF":[{"id":1,"t":1}]})") << QList<int>() << 0
        << QList<int>();
    QTest::newRow("columns without type or with -1")
        << QByteArray(R"({"FF":{"nid":5,"FL":[{"id":1},{"id":-1,"t":1},{"id":2,"t":-1},
                          {"t":1},{"id":4,"t":2}]}})")
        << QList<int>{4} << 0 << QList<int>();
    QTest::newRow("balance objects without oid or lfid")
        << QByteArray(R"({"FF":{"nid":1},"BOO":[{"oid":1},{"lfid":1},{"oid":2,"lfid":0},{}]})")
        << QList<int>() << 1 << QList<int>();
    QTest::newRow("filters of other types, without t or with -1")
        << QByteArray(R"({"FF":{"nid":1},"FIF":[{"id":1,"t":2},{"id":2},{"id":-1,"t":1},
                          {"t":1},{"id":3,"t":24},{"id":4,"t":10},{"id":5,"t":8}]})")
        << QList<int>() << 0 << QList<int>{4, 5};
}

void tst_omFormBal::elementsSkipped()
{
    QFETCH(QByteArray, element);
    QFETCH(QList<int>, columns);
    QFETCH(int, objects);
    QFETCH(QList<int>, filters);

    std::unique_ptr<omFormBal> form = readForm(json(element));
    QList<int> columnIds;
    for (const auto &column : form->extraFields)
        columnIds.append(column->id);
    QCOMPARE(columnIds, columns);
    QCOMPARE(form->balObjects.size(), objects);
    QCOMPARE(filterIds(*form), filters);
    // A filter element without "f" keeps the placement below the list.
    for (const auto &field : form->filterFields)
        QCOMPARE(field->filter, 1);
}

// A filter field kept out of the filter panels stays out once the form is saved and read.
void tst_omFormBal::filterOutsidePanelsRoundTrips()
{
    std::unique_ptr<omFormBal> form =
        readForm(json(R"({"t":3,"id":12,"n":"Accounts","oid":2,"FF":{"nid":1,"FL":[]},
                 "FIF":[{"id":5,"t":9,"f":0,"fini":"x"},{"id":6,"t":1}]})"));
    QCOMPARE(form->FindFilterField(5)->filter, int(Enums::Filter_No));
    QCOMPARE(form->FindFilterField(5)->initialFilter, QString());
    QCOMPARE(form->FindFilterField(6)->filter, int(Enums::Filter_Below));

    const QJsonObject written = form->ToJsonObject();
    std::unique_ptr<omFormBal> read = readForm(written);
    QCOMPARE(read->FindFilterField(5)->filter, int(Enums::Filter_No));
    QCOMPARE(read->FindFilterField(6)->filter, int(Enums::Filter_Below));
    QVERIFY(sameJson(read->ToJsonObject(), written));
}

void tst_omFormBal::balanceObjects()
{
    omFormBalObj read;
    QVERIFY(read.LoadJson(json(R"({"oid":3,"lfid":4,"ofid_ex":[{"fid":1,"oid":5},
                                   {"oid":9},{"fid":2,"oid":6},{"fid":1,"oid":7}]})")));
    QCOMPARE(read.extraFids, (QHash<int, int>{{1, 7}, {2, 6}}));
    QCOMPARE(read.dateFid, -1);
    QVERIFY(read.color.isEmpty());

    // The map comes back whole, in whatever order it was written.
    omFormBalObj again;
    QVERIFY(again.LoadJson(read.ToJsonObject()));
    QCOMPARE(again.extraFids, read.extraFids);
    QVERIFY(!again.ToJsonObject().contains(QLatin1String("col")));

    omFormBalObj copy(read);
    QCOMPARE(copy.extraFids, read.extraFids);
    QCOMPARE(copy.linkFid, 4);
    QVERIFY(!copy.parent());

    // Without "lfid" the element is refused, whatever else it holds.
    omFormBalObj refused;
    QVERIFY(!refused.LoadJson(json(R"({"oid":3,"ofid_d":4})")));
    QVERIFY(!refused.Load(nullptr));
}

void tst_omFormBal::lookups()
{
    std::unique_ptr<omFormBal> form = readForm(json(readFile(QStringLiteral("balance_form.json"))));
    QVERIFY(!form->GetBalObject(-1));
    QVERIFY(!form->GetBalObject(form->balObjects.size()));
    QCOMPARE(form->GetBalObject(1)->objectId, 6);
    QCOMPARE(form->FindExtraField(1)->header, QStringLiteral("Paid on"));
    QVERIFY(!form->FindExtraField(3));
    QCOMPARE(int(form->FindFilterField(7)->type), 10);
    QVERIFY(!form->FindFilterField(2));
    QVERIFY(form->ContainsObjId(9));
    QVERIFY(form->ContainsObjId(6));
    QVERIFY(!form->ContainsObjId(4));
}

void tst_omFormBal::copiesShareChildren()
{
    const QJsonObject fixture = json(readFile(QStringLiteral("balance_form.json")));
    auto source = readForm(fixture);
    auto copy = std::make_unique<omFormBal>(*source);
    QVERIFY(sameJson(copy->ToJsonObject(), fixture));
    QCOMPARE(copy->GetBalObject(0), source->GetBalObject(0));
    copy->GetBalObject(0)->color = QStringLiteral("#00ff00");
    QCOMPARE(source->GetBalObject(0)->color, QStringLiteral("#00ff00"));

    omFormBal assigned;
    assigned = *source;
    QCOMPARE(assigned.FindFilterField(3), source->FindFilterField(3));
    QCOMPARE(assigned.name, QStringLiteral("Accounts"));
    QCOMPARE(assigned.operationHeader, QStringLiteral("Kind"));

    // The children outlive the form they were read into.
    source.reset();
    QCOMPARE(copy->GetBalObject(0)->color, QStringLiteral("#00ff00"));
    QCOMPARE(assigned.FindExtraField(2)->header, QStringLiteral("Note"));
}

void tst_omFormBal::olderXml()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(readFile(QStringLiteral("balance_form.xml"))));
    QDomNode node = doc.documentElement();
    omFormBal form(12, QStringLiteral("Accounts"), 4);
    form.Load(&node);

    // The map of the first balance object has no fixed order; it is compared below.
    QJsonObject written = form.ToJsonObject();
    QJsonArray objects = written.value(QLatin1String("BOO")).toArray();
    QJsonObject first = objects.at(0).toObject();
    first.insert(QLatin1String("ofid_ex"), QJsonArray());
    objects.replace(0, first);
    written.insert(QLatin1String("BOO"), objects);
    QVERIFY(sameJson(written, json(R"({"t":3,"id":12,"n":"Accounts","oid":4,
        "pr":"fin.","hrc":1,"ov":1,"ih":"In",
        "FF":{"nid":4,"FL":[{"id":1,"t":2,"h":"Sum"},{"id":2,"t":1,"h":""}]},
        "BOO":[{"oid":9,"lfid":2,"ofid_d":3,"ofid_i":4,"ofid_e":-1,"ofid_ex":[]},
               {"oid":11,"lfid":1,"ofid_d":-1,"ofid_i":-1,"ofid_e":6,"ofid_ex":[]}],
        "FIF":[{"id":1,"t":1,"f":1,"fini":"[~User.Name]"},{"id":5,"t":10,"f":2,"fini":"7"},
               {"id":6,"t":8,"f":1,"fini":"On"},{"id":-1,"t":9,"f":0},{"id":8,"t":10,"f":1}]})")));
    QCOMPARE(form.GetBalObject(0)->extraFids, (QHash<int, int>{{1, 5}, {2, 8}}));
    QVERIFY(!form.datesAscending && !form.amountsShown);
    QCOMPARE(form.balanceHeader, QStringLiteral("Balance"));
}

void tst_omFormBal::olderXmlWithoutNextId()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArrayLiteral(R"(<f bv="1"><FF><c id="1" t="1"/></FF>
        <BOO><o oid="1" lfid="2"/></BOO><FIF><i id="1" t="1"/></FIF></f>)")));
    QDomNode node = doc.documentElement();
    omFormBal form(2, QStringLiteral("B"), 1);
    form.Load(&node);
    QVERIFY(form.amountsShown);
    QVERIFY(form.extraFields.isEmpty() && form.balObjects.isEmpty());
    QVERIFY(form.filterFields.isEmpty());

    // Without "FF" at all, the rest still reads.
    QVERIFY(doc.setContent(QByteArrayLiteral(
        R"(<f><BOO><o oid="1" lfid="2"/></BOO><FIF><i id="1" t="1"/></FIF></f>)")));
    node = doc.documentElement();
    omFormBal other(2, QStringLiteral("B"), 1);
    other.Load(&node);
    QCOMPARE(other.balObjects.size(), 1);
    QCOMPARE(filterIds(other), QList<int>{1});
    QCOMPARE(other.nextExtraId, 1);
}

QTEST_GUILESS_MAIN(tst_omFormBal)
#include "tst_omformbal.moc"
