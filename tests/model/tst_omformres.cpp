#include "model/omfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumberfield.h"
#include "model/omformrespostcalc.h"
#include "model/omformresresfield.h"
#include "model/omformresresfieldcalc.h"
#include "model/omobject.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

QByteArray readFile(const QString &name)
{
    QFile file(QStringLiteral(TIRN_TEST_DATA "/model/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shows where two elements differ when a comparison fails.
bool sameJson(const QJsonObject &actual, const QJsonObject &expected)
{
    if (actual == expected)
        return true;
    qWarning().noquote() << "actual:  " << QJsonDocument(actual).toJson(QJsonDocument::Compact);
    qWarning().noquote() << "expected:" << QJsonDocument(expected).toJson(QJsonDocument::Compact);
    return false;
}

// What the structure reader does with one element of the form array.
std::unique_ptr<omFormRes> readForm(const QJsonObject &element)
{
    std::unique_ptr<omForm> form(omForm::createForm(
        Enums::FormType(element.value(QLatin1String("t")).toInt()),
        element.value(QLatin1String("id")).toInt(), element.value(QLatin1String("n")).toString(),
        element.value(QLatin1String("oid")).toInt(-1)));
    if (!form || form->type != Enums::FormT_Result)
        return nullptr;
    form->LoadJson(element);
    return std::unique_ptr<omFormRes>(static_cast<omFormRes *>(form.release()));
}

// What the importer of older projects does with the first form element.
std::unique_ptr<omFormRes> readFormXml(const QByteArray &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return nullptr;
    QDomElement e = doc.documentElement().firstChildElement();
    std::unique_ptr<omForm> form(omForm::createForm(
        Enums::FormType(e.attribute(QStringLiteral("t")).toInt()),
        e.attribute(QStringLiteral("id")).toInt(), e.attribute(QStringLiteral("n")),
        e.attribute(QStringLiteral("oid")).toInt()));
    if (!form || form->type != Enums::FormT_Result)
        return nullptr;
    form->Load(&e);
    return std::unique_ptr<omFormRes>(static_cast<omFormRes *>(form.release()));
}

QByteArray formWith(const QByteArray &rest)
{
    return R"({"t":2,"id":5,"n":"R","oid":1,)" + rest + "}";
}

QList<int> ints(const QList<Enums::BtnType> &buttons)
{
    QList<int> result;
    for (const Enums::BtnType button : buttons)
        result.append(int(button));
    return result;
}

QList<int> resFieldIds(const omFormRes &form)
{
    QList<int> ids;
    for (const QSharedPointer<omFormResResField> &column : form.resFields)
        ids.append(column->id);
    return ids;
}

} // namespace

class tst_omFormRes : public QObject
{
    Q_OBJECT
private slots:
    void constructors();
    void newFormRoundTrips();
    void fullFormRoundTrips();
    void integerLists_data();
    void integerLists();
    void elementsSkipped();
    void noFieldsKeepResults_data();
    void noFieldsKeepResults();
    void resultsNeedNextId();
    void columnIds_data();
    void columnIds();
    void uniqueResFieldId();
    void readsOlderXml();
    void olderXmlStops_data();
    void olderXmlStops();
    void olderXmlPostCondition_data();
    void olderXmlPostCondition();
    void olderXmlKeepsDuplicateIds();
    void copies();
    void childrenOutliveTheirForm();
    void lookups();
    void existingFieldNames();
    void postConditions_data();
    void postConditions();
    void fieldOperandValue_data();
    void fieldOperandValue();
};

void tst_omFormRes::constructors()
{
    omFormRes form;
    QCOMPARE(int(form.type), int(Enums::FormT_Result));
    QCOMPARE(form.id, 1);
    QCOMPARE(form.objectId, -1);
    QCOMPARE(form.nextResFieldId, 1);
    QCOMPARE(form.resultType, int(Enums::FRT_Total));
    QVERIFY(form.fields.isEmpty() && form.resFields.isEmpty() && form.postCalcs.isEmpty());
    omFormRes unnumbered(-1, QStringLiteral("R"), 4);
    QCOMPARE(unnumbered.id, 1);
    QCOMPARE(unnumbered.objectId, 4);
}

void tst_omFormRes::newFormRoundTrips()
{
    omFormRes form(5, QStringLiteral("R"), 1);
    const QJsonObject written = form.ToJsonObject();
    QVERIFY(sameJson(written, json(formWith(R"("btn":"","etabs":"","FF":[],)"
                                            R"("RF":{"nrfid":1,"rt":1,"RL":[]},"PC":[])"))));
    std::unique_ptr<omFormRes> read = readForm(written);
    QVERIFY(read);
    QVERIFY(read->buttons.isEmpty());
    QVERIFY(read->editTabs.isEmpty());
    // A stored next id of 1 is taken as unset, as for any form: the next column gets 2.
    QVERIFY(sameJson(read->ToJsonObject(),
                     json(formWith(R"("btn":"","etabs":"","FF":[],)"
                                   R"("RF":{"nrfid":2,"rt":1,"RL":[]},"PC":[])"))));
}

void tst_omFormRes::fullFormRoundTrips()
{
    const QJsonObject element = json(readFile(QStringLiteral("result_form.json")));
    QVERIFY(!element.isEmpty());
    std::unique_ptr<omFormRes> form = readForm(element);
    QVERIFY(form);
    QCOMPARE(form->fields.size(), 9);
    QCOMPARE(form->resFields.size(), 2);
    QCOMPARE(form->resFields.at(1)->calcs.size(), 2);
    QCOMPARE(form->postCalcs.size(), 2);
    QCOMPARE(form->resultType, int(Enums::FRT_ForDate));
    QCOMPARE(form->nextResFieldId, 4);
    QVERIFY(form->hideRecordCount);
    QCOMPARE(form->PrefixedName(), QStringLiteral("r.Debts"));

    auto *link = qobject_cast<omFormResFLinkField *>(form->FindField(9));
    QVERIFY(link);
    auto *inner = qobject_cast<omFormResNumberField *>(link->InnerField());
    QVERIFY(inner);
    QCOMPARE(inner->id, 9);
    QCOMPARE(inner->filterCond1, int(Enums::Op_Equal));
    QCOMPARE(inner->total, int(Enums::TV_Row));
    QVERIFY(link->inList);
    QCOMPARE(link->filter, int(Enums::Filter_Below));

    QVERIFY(sameJson(form->ToJsonObject(), element));
}

void tst_omFormRes::integerLists_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QList<int>>("buttonsRead");
    QTest::addColumn<QList<int>>("tabsRead");
    QTest::newRow("gaps and words") << "1,x,,4"
                                    << "2,2,5" << QList<int>{1, 4} << QList<int>{2, 5};
    QTest::newRow("buttons repeat, tabs do not") << "3,3"
                                                 << "7,1,7" << QList<int>{3, 3} << QList<int>{7, 1};
    QTest::newRow("empty") << ""
                           << "" << QList<int>{} << QList<int>{};
}

void tst_omFormRes::integerLists()
{
    QFETCH(QString, buttons);
    QFETCH(QString, tabs);
    QFETCH(QList<int>, buttonsRead);
    QFETCH(QList<int>, tabsRead);
    QJsonObject element = json(formWith(R"("FF":[])"));
    element.insert(QLatin1String("btn"), buttons);
    element.insert(QLatin1String("etabs"), tabs);
    std::unique_ptr<omFormRes> form = readForm(element);
    QCOMPARE(ints(form->buttons), buttonsRead);
    QCOMPARE(form->editTabs, tabsRead);
}

void tst_omFormRes::elementsSkipped()
{
    std::unique_ptr<omFormRes> form = readForm(json(formWith(
        R"("FF":[{"t":1,"l":1},{"id":2},{"id":-1,"t":1},{"id":3,"t":-1},{"id":4,"t":4,"l":1},)"
        R"({"id":5,"t":26,"l":1},{"id":6,"t":26,"it":-1},{"id":7,"t":26,"it":2,"l":1},)"
        R"({"id":8,"t":1}],)"
        R"("RF":{"nrfid":3,"RL":[{"id":1},{"id":2,"n":"B","CA":[{"oid":1,"lfid":2},)"
        R"({"oid":1,"lfid":2,"sfid":3}]}]},)"
        R"("PC":[{"n":"X"},{"id":1,"n":"Y"},{"id":2}])")));
    QList<int> ids;
    for (const QSharedPointer<omFormResField> &field : form->fields)
        ids.append(field->id);
    QCOMPARE(ids, (QList<int>{5, 6, 7, 8}));
    QVERIFY(!static_cast<omFormResFLinkField *>(form->FindField(5))->InnerField());
    QVERIFY(!static_cast<omFormResFLinkField *>(form->FindField(6))->InnerField());
    QVERIFY(static_cast<omFormResFLinkField *>(form->FindField(7))->InnerField());
    QCOMPARE(resFieldIds(*form), QList<int>{2});
    QCOMPARE(form->resFields.at(0)->calcs.size(), 1);
    QCOMPARE(form->postCalcs.size(), 1);
    QCOMPARE(form->postCalcs.at(0)->name, QStringLiteral("Y"));

    // Link-to-field fields without an inner field write nothing and vanish on the next read.
    std::unique_ptr<omFormRes> again = readForm(form->ToJsonObject());
    QCOMPARE(again->fields.size(), 2);
}

// A form saved without fields of its object keeps its results when it is read again.
void tst_omFormRes::noFieldsKeepResults_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::newRow("empty FF") << QByteArray(R"("FF":[],)");
    QTest::newRow("no FF") << QByteArray();
}

void tst_omFormRes::noFieldsKeepResults()
{
    QFETCH(QByteArray, fields);
    std::unique_ptr<omFormRes> form =
        readForm(json(formWith(R"("pr":"p",)" + fields +
                               R"("RF":{"nrfid":7,"rt":3,"pcf":"[A]>0","RL":[{"id":1,"n":"A"}]},)"
                               R"("PC":[{"id":1,"n":"B"}])")));
    QCOMPARE(form->prefix, QStringLiteral("p"));
    QVERIFY(form->fields.isEmpty());
    QCOMPARE(form->nextResFieldId, 7);
    QCOMPARE(form->resultType, 3);
    QCOMPARE(form->postCondition, QStringLiteral("[A]>0"));
    QCOMPARE(resFieldIds(*form), QList<int>{1});
    QCOMPARE(form->resFields.first()->name, QStringLiteral("A"));
    QCOMPARE(form->postCalcs.size(), 1);
    // Written and read again, nothing is lost.
    std::unique_ptr<omFormRes> again = readForm(form->ToJsonObject());
    QVERIFY(sameJson(again->ToJsonObject(), form->ToJsonObject()));
}

void tst_omFormRes::resultsNeedNextId()
{
    std::unique_ptr<omFormRes> form = readForm(json(
        formWith(R"("FF":[{"id":1,"t":1}],"RF":{"rt":3,"pcf":"[A]>0","RL":[{"id":1,"n":"A"}]},)"
                 R"("PC":[{"id":1,"n":"B"}])")));
    QCOMPARE(form->fields.size(), 1);
    QCOMPARE(form->nextResFieldId, 1);
    QCOMPARE(form->resultType, 1);
    QVERIFY(form->postCondition.isEmpty());
    QVERIFY(form->resFields.isEmpty());
    QVERIFY(form->postCalcs.isEmpty());
}

void tst_omFormRes::columnIds_data()
{
    QTest::addColumn<int>("storedNext");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("read");
    QTest::addColumn<int>("next");
    QTest::newRow("repeated id, default next")
        << 1 << QList<int>{4, 4, 2} << QList<int>{4, 3, 2} << 5;
    QTest::newRow("distinct ids below next") << 9 << QList<int>{7, 3} << QList<int>{7, 3} << 9;
    QTest::newRow("no columns, default next") << 1 << QList<int>{} << QList<int>{} << 2;
    QTest::newRow("repeated id, next kept") << 9 << QList<int>{4, 4} << QList<int>{4, 2} << 9;
    // A stored next id that an existing column already has would hand that id out again.
    QTest::newRow("next at an existing id") << 3 << QList<int>{3, 5} << QList<int>{3, 5} << 6;
    QTest::newRow("next below the ids") << 2 << QList<int>{6} << QList<int>{6} << 7;
}

void tst_omFormRes::columnIds()
{
    QFETCH(int, storedNext);
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, read);
    QFETCH(int, next);
    QJsonArray columns;
    for (const int id : stored)
        columns.append(QJsonObject{{"id", id}, {"n", QStringLiteral("C%1").arg(id)}});
    QJsonObject element = json(formWith(R"("FF":[{"id":1,"t":1}])"));
    element.insert(QLatin1String("RF"), QJsonObject{{"nrfid", storedNext}, {"RL", columns}});
    std::unique_ptr<omFormRes> form = readForm(element);
    QCOMPARE(resFieldIds(*form), read);
    QCOMPARE(form->nextResFieldId, next);
}

void tst_omFormRes::uniqueResFieldId()
{
    omFormRes form;
    QCOMPARE(form.getUniqueResFieldId(), 2);
    for (const int id : {1, 2, 3, 5}) {
        auto column = QSharedPointer<omFormResResField>::create();
        column->id = id;
        form.resFields.append(column);
    }
    QCOMPARE(form.getUniqueResFieldId(), 4);
}

void tst_omFormRes::readsOlderXml()
{
    std::unique_ptr<omFormRes> form = readFormXml(readFile(QStringLiteral("result_form.xml")));
    QVERIFY(form);
    // The older structure holds the same form as the newer one, with entries that are skipped.
    QVERIFY(sameJson(form->ToJsonObject(), json(readFile(QStringLiteral("result_form.json")))));
}

void tst_omFormRes::olderXmlStops_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("calcs");
    QTest::newRow("no FF") << QByteArray(R"(<RF nrfid="2"><r id="1" n="A"/></RF>)") << 0 << 0 << 0;
    QTest::newRow("empty FF still reads on")
        << QByteArray(R"(<FF/><RF nrfid="2"><r id="1" n="A"/></RF><PC><p id="1" n="B"/></PC>)") << 0
        << 1 << 1;
    QTest::newRow("RF without nrfid")
        << QByteArray(R"(<FF><f id="1" t="1"/></FF><RF><r id="1" n="A"/></RF>)"
                      R"(<PC><p id="1" n="B"/></PC>)")
        << 1 << 0 << 0;
}

void tst_omFormRes::olderXmlStops()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, fields);
    QFETCH(int, columns);
    QFETCH(int, calcs);
    std::unique_ptr<omFormRes> form =
        readFormXml(R"(<VF><form t="2" id="3" n="R" oid="1">)" + xml + "</form></VF>");
    QVERIFY(form);
    QCOMPARE(form->fields.size(), fields);
    QCOMPARE(form->resFields.size(), columns);
    QCOMPARE(form->postCalcs.size(), calcs);
}

void tst_omFormRes::olderXmlPostCondition_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("Base64") << "W0FdPjA="
                            << "[A]>0";
    QTest::newRow("plain") << "[A]>0"
                           << "[A]>0";
    QTest::newRow("no valid Base64") << "QUJD="
                                     << "QUJD=";
}

void tst_omFormRes::olderXmlPostCondition()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("VF"));
    doc.appendChild(root);
    QDomElement e = doc.createElement(QStringLiteral("form"));
    e.setAttribute(QStringLiteral("t"), 2);
    root.appendChild(e);
    e.appendChild(doc.createElement(QStringLiteral("FF")));
    QDomElement results = doc.createElement(QStringLiteral("RF"));
    results.setAttribute(QStringLiteral("nrfid"), 1);
    results.setAttribute(QStringLiteral("pcf"), stored);
    e.appendChild(results);
    std::unique_ptr<omFormRes> form = readFormXml(doc.toByteArray());
    QCOMPARE(form->postCondition, read);
}

void tst_omFormRes::olderXmlKeepsDuplicateIds()
{
    std::unique_ptr<omFormRes> form =
        readFormXml(R"(<VF><form t="2" id="3" n="R" oid="1"><FF/><RF nrfid="1">)"
                    R"(<r id="4" n="A"/><r id="4" n="B"/></RF></form></VF>)");
    QCOMPARE(resFieldIds(*form), (QList<int>{4, 4}));
    // The next id still lies above the ids in use.
    QCOMPARE(form->nextResFieldId, 5);
}

void tst_omFormRes::copies()
{
    std::unique_ptr<omFormRes> source =
        readForm(json(readFile(QStringLiteral("result_form.json"))));
    QVERIFY(source);
    const QJsonObject written = source->ToJsonObject();

    omFormRes deep = omFormRes::Copy(*source);
    QVERIFY(sameJson(deep.ToJsonObject(), written));
    QCOMPARE(deep.fields.size(), source->fields.size());
    for (int i = 0; i < deep.fields.size(); ++i)
        QVERIFY(deep.fields.at(i) != source->fields.at(i));
    auto *deepLink = static_cast<omFormResFLinkField *>(deep.FindField(9));
    QVERIFY(deepLink->InnerField() !=
            static_cast<omFormResFLinkField *>(source->FindField(9))->InnerField());
    for (int i = 0; i < deep.resFields.size(); ++i) {
        QVERIFY(deep.resFields.at(i) != source->resFields.at(i));
        QVERIFY(deep.resFields.at(i)->calcs.at(0) != source->resFields.at(i)->calcs.at(0));
    }
    QVERIFY(!deep.postCalcs.isEmpty());
    for (int i = 0; i < deep.postCalcs.size(); ++i)
        QVERIFY(deep.postCalcs.at(i) != source->postCalcs.at(i));
    deep.resFields.at(0)->calcs.at(0)->condition = QStringLiteral("[Kind]=2");
    deep.fields.at(0)->filter = Enums::Filter_No;
    deep.postCalcs.at(0)->formula = QStringLiteral("[Nope]*3");
    deep.postCalcs.at(0)->name = QStringLiteral("Changed");
    QVERIFY(sameJson(source->ToJsonObject(), written));

    const omFormRes shallow(*source);
    QCOMPARE(shallow.fields, source->fields);
    QCOMPARE(shallow.resFields, source->resFields);
    QCOMPARE(shallow.postCalcs, source->postCalcs);
    omFormRes assigned;
    assigned = *source;
    QCOMPARE(assigned.resFields, source->resFields);
    QVERIFY(sameJson(assigned.ToJsonObject(), written));
}

void tst_omFormRes::childrenOutliveTheirForm()
{
    std::unique_ptr<omFormRes> source =
        readForm(json(readFile(QStringLiteral("result_form.json"))));
    const QJsonObject written = source->ToJsonObject();
    omFormRes shallow(*source);
    omFormRes deep = omFormRes::Copy(*source);
    source.reset();
    QVERIFY(sameJson(shallow.ToJsonObject(), written));
    QVERIFY(sameJson(deep.ToJsonObject(), written));
}

void tst_omFormRes::lookups()
{
    std::unique_ptr<omFormRes> form = readForm(json(readFile(QStringLiteral("result_form.json"))));
    QCOMPARE(form->FindField(4)->type, Enums::FT_Switch);
    QVERIFY(!form->FindField(40));
    QCOMPARE(omFormRes::FindFieldsByType(form.get(), Enums::FT_Number).size(), 1);
    QCOMPARE(omFormRes::FindFieldsByType(form.get(), Enums::FT_FieldLink).size(), 1);
    QVERIFY(omFormRes::FindFieldsByType(nullptr, Enums::FT_Number).isEmpty());
    QCOMPARE(form->FindResultField(3)->name, QStringLiteral("Billed"));
    QVERIFY(!form->FindResultField(2));
    QCOMPARE(form->FindResultField(QStringLiteral("b.Billed"))->id, 3);
    QVERIFY(!form->FindResultField(QStringLiteral("Billed")));
    QCOMPARE(form->FindPostCalc(QStringLiteral("s.Share"))->id, 2);
    QVERIFY(!form->FindPostCalc(QStringLiteral("Share")));
}

void tst_omFormRes::existingFieldNames()
{
    omObject object(1, QStringLiteral("Client"), 3);
    object.AppendField(omField::createField(Enums::FT_String, 1, QStringLiteral("Name")));
    omField *limit = omField::createField(Enums::FT_Number, 2, QStringLiteral("Limit"));
    limit->prefix = QStringLiteral("c.");
    object.AppendField(limit);
    object.AppendField(omField::createField(Enums::FT_Number, 3, QStringLiteral("Paid")));
    std::unique_ptr<omFormRes> form = readForm(json(readFile(QStringLiteral("result_form.json"))));
    QCOMPARE(omFormRes::GetExistingFieldNames(form.get(), &object),
             (QStringList{"Name", "c.Limit", "Paid", "Paid", "b.Billed", "Debt", "s.Share"}));
    QCOMPARE(omFormRes::GetExistingFieldNames(nullptr, &object),
             (QStringList{"Name", "c.Limit", "Paid"}));
}

void tst_omFormRes::postConditions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("conditions");
    QTest::newRow("three") << "[A]>0, [B]<[C], [D]!=1" << QStringList{"[A]>0", "[B]<[C]", "[D]!=1"};
    QTest::newRow("one without operator spoils all") << "[A]>0, [B]?1" << QStringList{};
    QTest::newRow("repeated") << "[A]>0,[A]>0" << QStringList{"[A]>0"};
    QTest::newRow("no brackets") << "A>0" << QStringList{};
    QTest::newRow("two-character operators")
        << "[Sum]>= 10 ,[x.Rest]<=[Limit]" << QStringList{"[Sum]>= 10", "[x.Rest]<=[Limit]"};
    QTest::newRow("blanks around operators")
        << "[Sales] > 0, [B]  <= [C]" << QStringList{"[Sales] > 0", "[B]  <= [C]"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_omFormRes::postConditions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, conditions);
    omFormRes form;
    form.postCondition = text;
    QCOMPARE(form.GetPostConditionsList(), conditions);
}

void tst_omFormRes::fieldOperandValue_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("leading blank kept") << "[Sum]>= 10" << QStringList{"Sum", ">=", " 10"};
    QTest::newRow("name only") << "[Sum]" << QStringList{"Sum", "", ""};
    QTest::newRow("no brackets") << "Sum>1" << QStringList{"", "", ""};
    QTest::newRow("unclosed") << "[Sum>1" << QStringList{"", "", ""};
    QTest::newRow("empty") << "" << QStringList{"", "", ""};
    QTest::newRow("bracketed value") << "[B]<[C]" << QStringList{"B", "<", "[C]"};
    QTest::newRow("blanks before the operator")
        << "[Sales] \t>= 10" << QStringList{"Sales", ">=", " 10"};
    QTest::newRow("not equal") << "[D]!=1" << QStringList{"D", "!=", "1"};
}

void tst_omFormRes::fieldOperandValue()
{
    QFETCH(QString, condition);
    QFETCH(QStringList, parts);
    QCOMPARE(omFormRes::GetFieldOperandValue(condition), parts);
}

QTEST_GUILESS_MAIN(tst_omFormRes)
#include "tst_omformres.moc"
