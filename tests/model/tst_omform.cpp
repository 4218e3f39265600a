#include "model/omform.h"
#include "model/omformbal.h"
#include "model/omformchild.h"
#include "model/omformemailnotify.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinkhintfield.h"
#include "model/omformlinkstringfield.h"
#include "model/omformlinktextfield.h"
#include "model/omformres.h"
#include "model/omformsms.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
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
    qWarning().noquote() << "actual:  " << QJsonDocument(actual).toJson();
    qWarning().noquote() << "expected:" << QJsonDocument(expected).toJson();
    return false;
}

int intOf(const QJsonObject &element, const char *key)
{
    const QLatin1String name(key);
    return element.contains(name) ? element.value(name).toInt() : -1;
}

// What the structure reader does with one element of the form array.
std::unique_ptr<omForm> readForm(const QJsonObject &element)
{
    std::unique_ptr<omForm> form(
        omForm::createForm(Enums::FormType(intOf(element, "t")), intOf(element, "id"),
                           element.value(QLatin1String("n")).toString(), intOf(element, "oid")));
    if (form)
        form->LoadJson(element);
    return form;
}

std::unique_ptr<omFormLink> readListForm(const QJsonObject &element)
{
    std::unique_ptr<omForm> form = readForm(element);
    if (!form || form->type != Enums::FormT_List)
        return nullptr;
    return std::unique_ptr<omFormLink>(static_cast<omFormLink *>(form.release()));
}

std::unique_ptr<omFormLink> readListFormXml(const QByteArray &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    QDomElement e = document.documentElement().firstChildElement();
    auto form = std::make_unique<omFormLink>(e.attribute(QStringLiteral("id")).toInt(),
                                             e.attribute(QStringLiteral("n")),
                                             e.attribute(QStringLiteral("oid")).toInt());
    form->Load(&e);
    return form;
}

QList<int> ints(const QList<Enums::BtnType> &buttons)
{
    QList<int> result;
    for (const Enums::BtnType button : buttons)
        result.append(int(button));
    return result;
}

} // namespace

class tst_omForm : public QObject
{
    Q_OBJECT

private slots:
    void createForm_data();
    void createForm();
    void baseFormWritesNothing();
    void kindsWriteBaseKeys_data();
    void kindsWriteBaseKeys();
    void prefixedName();

    void newListFormRoundTrips();
    void tableFlagsReadByPresence();
    void integerLists_data();
    void integerLists();
    void firstColumnIsAlwaysShown();
    void columnElementsSkipped();
    void childListsNeedColumns_data();
    void childListsNeedColumns();
    void childListKeys();
    void lookups();
    void fullFormRoundTrips();
    void copiesAreDeep();
    void readsOlderXml();
    void olderXmlWithoutColumns();
};

void tst_omForm::createForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("objectId");

    QTest::newRow("list") << 1 << "omFormLink" << 7;
    QTest::newRow("result") << 2 << "omFormRes" << 7;
    QTest::newRow("balance") << 3 << "omFormBal" << 7;
    QTest::newRow("html ignores the object") << 4 << "omFormHtml" << -1;
    QTest::newRow("sms") << 5 << "omFormSMS" << 7;
    QTest::newRow("e-mail notification") << 6 << "omFormEmailNotify" << 7;
    QTest::newRow("0") << 0 << QString() << 0;
    QTest::newRow("7") << 7 << QString() << 0;
    QTest::newRow("-1") << -1 << QString() << 0;
}

void tst_omForm::createForm()
{
    QFETCH(int, kind);
    QFETCH(QString, className);
    QFETCH(int, objectId);

    std::unique_ptr<omForm> form(
        omForm::createForm(Enums::FormType(kind), 9, QStringLiteral("Orders"), 7));
    if (className.isEmpty()) {
        QVERIFY(!form);
        return;
    }
    QVERIFY(form);
    // The kinds share the base's meta-object, so the class shows only through the type id.
    const omForm &made = *form;
    QVERIFY(QByteArray(typeid(made).name()).contains(className.toLatin1()));
    QCOMPARE(int(form->type), kind);
    QCOMPARE(form->id, 9);
    QCOMPARE(form->name, QStringLiteral("Orders"));
    QCOMPARE(form->objectId, objectId);
    QVERIFY(form->inMenu);
    QVERIFY(!form->hideRecordCount);

    std::unique_ptr<omForm> unnumbered(
        omForm::createForm(Enums::FormType(kind), -1, QStringLiteral("Orders"), 7));
    QCOMPARE(unnumbered->id, 1);
}

void tst_omForm::baseFormWritesNothing()
{
    omForm form;
    form.name = QStringLiteral("Orders");
    form.prefix = QStringLiteral("p");
    QCOMPARE(int(form.type), -1);
    QVERIFY(form.ToJsonObject().isEmpty());
    form.LoadJson(json(R"({"pr":"x","g":"y","hrc":1,"lp":false})"));
    QCOMPARE(form.prefix, QStringLiteral("p"));
    QVERIFY(form.group.isEmpty());
    QVERIFY(!form.hideRecordCount);
    QVERIFY(form.inMenu);
}

void tst_omForm::kindsWriteBaseKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("written");

    const QByteArray all = R"({"t":%1,"id":4,"n":"F","oid":2,"pr":"p","g":"G","hrc":1,"lp":false})";
    // A result form always writes its lists, also empty.
    const QByteArray resultLists = R"("btn":"","etabs":"","FF":[],"RF":{"nrfid":1,"rt":1,"RL":[]},
                                     "PC":[]})";
    QTest::newRow("result keeps hrc")
        << 2 << all
        << QByteArray(R"({"t":2,"id":4,"n":"F","oid":2,"pr":"p","g":"G","hrc":1,)") + resultLists;
    QTest::newRow("balance keeps hrc")
        << 3 << all << QByteArray(R"({"t":3,"id":4,"n":"F","oid":2,"pr":"p",
                                                        "g":"G","hrc":1,"FF":{"nid":1,"FL":[]},
                                                        "BOO":[],"FIF":[]})");
    QTest::newRow("html has no object")
        << 4 << all << QByteArray(R"({"t":4,"id":4,"n":"F","pr":"p","g":"G","v":1})");
    QTest::newRow("sms") << 5 << all
                         << QByteArray(R"({"t":5,"id":4,"n":"F","oid":2,"pr":"p","g":"G"})");
    QTest::newRow("e-mail keeps lp")
        << 6 << all
        << QByteArray(R"({"t":6,"id":4,"n":"F","oid":2,"pr":"p","g":"G","lp":false,"btn":"",
                          "etabs":"","tabs":"","FF":[]})");
    QTest::newRow("empty texts and no object")
        << 2 << QByteArray(R"({"t":%1,"id":4,"n":"F"})")
        << QByteArray(R"({"t":2,"id":4,"n":"F","oid":-1,)") + resultLists;
    QTest::newRow("e-mail writes lp always")
        << 6 << QByteArray(R"({"t":%1,"id":4,"n":"F","oid":2})")
        << QByteArray(R"({"t":6,"id":4,"n":"F","oid":2,"lp":true,"btn":"","etabs":"",
                          "tabs":"","FF":[]})");
}

void tst_omForm::kindsWriteBaseKeys()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, written);

    const QByteArray text = QString::fromLatin1(element).arg(kind).toLatin1();
    std::unique_ptr<omForm> form = readForm(json(text.constData()));
    QVERIFY(form);
    QVERIFY(sameJson(form->ToJsonObject(), json(written.constData())));
}

void tst_omForm::prefixedName()
{
    omFormLink form(3, QStringLiteral("Orders"), 1);
    QCOMPARE(form.PrefixedName(), QStringLiteral("Orders"));
    form.prefix = QStringLiteral("ab");
    QCOMPARE(form.PrefixedName(), QStringLiteral("abOrders"));
}

void tst_omForm::newListFormRoundTrips()
{
    omFormLink form(5, QStringLiteral("List"), 2);
    const QJsonObject written = form.ToJsonObject();
    QVERIFY(sameJson(written, json(R"({"t":1,"id":5,"n":"List","oid":2,"lp":true,"btn":"",
                                       "etabs":"","tabs":"","view":1,"tt":0,"sc":true,
                                       "sr":true,"ec":true,"er":true,"FF":[]})")));

    std::unique_ptr<omFormLink> read = readListForm(written);
    QVERIFY(read);
    QVERIFY(read->sortColumnsAscending && read->sortRowsAscending);
    QVERIFY(read->showEmptyColumns && read->showEmptyRows);
    QVERIFY(!read->groupValues);
    QCOMPARE(read->view, 1);
    QCOMPARE(read->columnFid, -1);
    QVERIFY(read->inMenu);
    QVERIFY(sameJson(read->ToJsonObject(), written));
}

void tst_omForm::tableFlagsReadByPresence()
{
    omFormLink form(5, QStringLiteral("List"), 2);
    form.sortColumnsAscending = form.sortRowsAscending = false;
    form.showEmptyColumns = form.showEmptyRows = false;
    const QJsonObject written = form.ToJsonObject();
    for (const char *key : {"sc", "sr", "ec", "er", "gv", "hrc", "cfid", "tsd", "CC"})
        QVERIFY2(!written.contains(QLatin1String(key)), key);

    std::unique_ptr<omFormLink> read = readListForm(written);
    QVERIFY(!read->sortColumnsAscending && !read->sortRowsAscending);
    QVERIFY(!read->showEmptyColumns && !read->showEmptyRows);

    // Any value counts; "lp" alone is read by its boolean value.
    read = readListForm(json(R"({"t":1,"id":5,"n":"L","sc":0,"gv":false,"hrc":0,"lp":1})"));
    QVERIFY(read->sortColumnsAscending);
    QVERIFY(read->groupValues);
    QVERIFY(read->hideRecordCount);
    QVERIFY(!read->inMenu);
}

void tst_omForm::integerLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<int>>("tabs");

    QTest::newRow("gaps, words and repeats")
        << "1,,3,x,3" << QList<int>{1, 3, 3} << QList<int>{1, 3};
    QTest::newRow("repeated tab") << "2,2,5" << QList<int>{2, 2, 5} << QList<int>{2, 5};
    QTest::newRow("empty") << "" << QList<int>() << QList<int>();
    QTest::newRow("only commas") << ",," << QList<int>() << QList<int>();
    // Repeats are found as text, before the conversion.
    QTest::newRow("signs and spaces")
        << "-1, 4,+4,4,4" << QList<int>{-1, 4, 4, 4, 4} << QList<int>{-1, 4, 4, 4};
}

void tst_omForm::integerLists()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, tabs);

    QJsonObject element = json(R"({"t":1,"id":5,"n":"L"})");
    element.insert(QLatin1String("btn"), text);
    element.insert(QLatin1String("tabs"), text);
    element.insert(QLatin1String("etabs"), text);
    std::unique_ptr<omFormLink> form = readListForm(element);
    QCOMPARE(ints(form->buttons), buttons);
    QCOMPARE(form->tabs, tabs);
    QCOMPARE(form->editTabs, tabs);
}

void tst_omForm::firstColumnIsAlwaysShown()
{
    omFormLink form(5, QStringLiteral("List"), 2);
    form.columns.append(new omFormLinkTextField(3));
    form.columns.append(new omFormLinkTextField(4));
    QJsonArray columns = form.ToJsonObject().value(QLatin1String("FF")).toArray();
    QCOMPARE(columns.at(0).toObject().value(QLatin1String("l")).toInt(), 1);
    QVERIFY(!columns.at(1).toObject().contains(QLatin1String("l")));
    QVERIFY(form.columns.at(0)->inList);

    // A Link-to-field column writes its inner column's flag.
    qDeleteAll(form.columns);
    form.columns.clear();
    auto *link = new omFormLinkFLinkField(6);
    link->SetInnerField(new omFormLinkDateField(6));
    form.columns.append(link);
    columns = form.ToJsonObject().value(QLatin1String("FF")).toArray();
    QCOMPARE(columns.at(0).toObject().value(QLatin1String("l")).toInt(), 1);
    QVERIFY(link->inList);
    QVERIFY(link->InnerField()->inList);
}

void tst_omForm::columnElementsSkipped()
{
    std::unique_ptr<omFormLink> form = readListForm(json(R"({"t":1,"id":5,"n":"L","FF":[
        {"t":1,"l":1},
        {"id":2,"l":1},
        {"id":-1,"t":1},
        {"id":3,"t":-1},
        {"id":4,"t":20,"l":1},
        {"id":5,"t":31},
        {"id":6,"t":26,"l":1,"f":1},
        {"id":7,"t":26,"it":-1},
        {"id":8,"t":26,"it":20},
        {"id":9,"t":26,"it":3,"l":1,"f":2,"f_l":"-3"},
        {"id":10,"t":1,"l":1},
        {}
    ]})"));
    QCOMPARE(form->columns.size(), 5);
    QList<int> ids;
    for (const omFormLinkField *column : form->columns)
        ids.append(column->id);
    QCOMPARE(ids, (QList<int>{6, 7, 8, 9, 10}));
    for (int i = 0; i < 3; ++i) {
        auto *link = qobject_cast<omFormLinkFLinkField *>(form->columns.at(i));
        QVERIFY(link);
        QVERIFY(!link->InnerField());
        QVERIFY(link->ToJsonObject().isEmpty());
    }
    auto *link = qobject_cast<omFormLinkFLinkField *>(form->columns.at(3));
    auto *date = qobject_cast<omFormLinkDateField *>(link->InnerField());
    QVERIFY(date);
    QCOMPARE(date->id, 9);
    QCOMPARE(date->lowerBound, QStringLiteral("-3"));
    QVERIFY(link->inList);
    QCOMPARE(link->filter, 2);
    QVERIFY(
        sameJson(link->ToJsonObject(), json(R"({"id":9,"t":26,"it":3,"l":1,"f":2,"f_l":"-3"})")));
}

void tst_omForm::childListsNeedColumns_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("children");

    QTest::newRow("no columns") << QByteArray(R"({"t":1,"id":5,"n":"L","CC":[{"n":"A"}]})") << 0;
    QTest::newRow("empty columns")
        << QByteArray(R"({"t":1,"id":5,"n":"L","FF":[],"CC":[{"n":"A"}]})") << 0;
    QTest::newRow("columns not an array")
        << QByteArray(R"({"t":1,"id":5,"n":"L","FF":{"id":1},"CC":[{"n":"A"}]})") << 0;
    QTest::newRow("only skipped columns")
        << QByteArray(R"({"t":1,"id":5,"n":"L","FF":[{"id":1}],"CC":[{"n":"A"},{"n":"B"}]})") << 2;
    QTest::newRow("columns")
        << QByteArray(R"({"t":1,"id":5,"n":"L","FF":[{"id":1,"t":1}],"CC":[{"n":"A"}]})") << 1;
}

void tst_omForm::childListsNeedColumns()
{
    QFETCH(QByteArray, element);
    QFETCH(int, children);
    std::unique_ptr<omFormLink> form = readListForm(json(element.constData()));
    QCOMPARE(form->children.size(), children);
}

void tst_omForm::childListKeys()
{
    omFormChild child;
    QVERIFY(sameJson(child.ToJsonObject(), json(R"({"n":"","c_oid":-1,"rel":-1})")));

    child.name = QStringLiteral("Lines");
    child.childObjectId = 7;
    child.relation = 2;
    child.manageRecords = true;
    child.gotoId = 9;
    child.dependObjectId2 = 4;
    child.dataObjectId = 5;
    // Without the third level the second stands alone; the data source needs the third.
    QVERIFY(sameJson(child.ToJsonObject(),
                     json(R"({"n":"Lines","c_oid":7,"rel":2,"ctrl":1,"goto":9,"don_coid":4})")));
    omFormChild second;
    second.LoadJson(child.ToJsonObject());
    QCOMPARE(second.dependObjectId2, 4);
    QCOMPARE(second.dependObjectId3, -1);
    QCOMPARE(second.dataObjectId, -1);

    child.dependObjectId3 = 3;
    child.dependObjectId2 = -1;
    const QJsonObject written = child.ToJsonObject();
    QVERIFY(sameJson(written, json(R"({"n":"Lines","c_oid":7,"rel":2,"ctrl":1,"goto":9,
                                       "d_oid":3,"don_coid":-1,"df_oid":5})")));

    omFormChild read;
    read.LoadJson(written);
    QVERIFY(sameJson(read.ToJsonObject(), written));
    read.LoadJson(json(R"({"ctrl":false})"));
    QVERIFY(read.manageRecords);
    QCOMPARE(read.name, QStringLiteral("Lines"));
    read.LoadJson(json(R"({})"));
    QVERIFY(!read.manageRecords);
}

void tst_omForm::lookups()
{
    std::unique_ptr<omFormLink> form = readListForm(json(R"({"t":1,"id":5,"n":"L","FF":[
        {"id":1,"t":1},{"id":2,"t":29},{"id":3,"t":1},{"id":2,"t":1}],
        "CC":[{"n":"A","c_oid":7},{"n":"B","c_oid":7},{"n":"C","c_oid":8}]})"));
    QCOMPARE(omFormLink::FindField(form.get(), 2), form->columns.at(1));
    QVERIFY(!omFormLink::FindField(form.get(), 9));
    QVERIFY(!omFormLink::FindField(nullptr, 1));
    const QList<omFormLinkField *> strings =
        omFormLink::FindFieldsByType(form.get(), Enums::FT_String);
    QCOMPARE(strings, (QList<omFormLinkField *>{form->columns.at(0), form->columns.at(2),
                                                form->columns.at(3)}));
    QVERIFY(omFormLink::FindFieldsByType(form.get(), Enums::FT_Date).isEmpty());
    QCOMPARE(form->FindChild(7)->name, QStringLiteral("A"));
    QCOMPARE(form->FindChild(8)->name, QStringLiteral("C"));
    QVERIFY(!form->FindChild(-1));
}

void tst_omForm::fullFormRoundTrips()
{
    const QJsonObject fixture = QJsonDocument::fromJson(readFile("list_form.json")).object();
    QVERIFY(!fixture.isEmpty());
    std::unique_ptr<omFormLink> form = readListForm(fixture);
    QVERIFY(form);
    QCOMPARE(form->columns.size(), 14);
    QCOMPARE(form->children.size(), 2);
    QVERIFY(sameJson(form->ToJsonObject(), fixture));
}

void tst_omForm::copiesAreDeep()
{
    const QJsonObject fixture = QJsonDocument::fromJson(readFile("list_form.json")).object();
    std::unique_ptr<omFormLink> source = readListForm(fixture);
    QVERIFY(source);

    auto copy = std::make_unique<omFormLink>(omFormLink::Copy(*source));
    QVERIFY(sameJson(copy->ToJsonObject(), fixture));
    for (int i = 0; i < source->columns.size(); ++i)
        QVERIFY(copy->columns.at(i) != source->columns.at(i));
    QVERIFY(qobject_cast<omFormLinkHintField *>(copy->columns.at(13)));
    auto *copiedLink = qobject_cast<omFormLinkFLinkField *>(copy->columns.at(12));
    auto *sourceLink = qobject_cast<omFormLinkFLinkField *>(source->columns.at(12));
    QVERIFY(copiedLink->InnerField() != sourceLink->InnerField());
    QVERIFY(copy->children.at(0) != source->children.at(0));
    copy.reset();
    QVERIFY(sameJson(source->ToJsonObject(), fixture));

    // Assignment drops the target's own columns and child lists and copies the source's.
    omFormLink target(8, QStringLiteral("Other"), 1);
    target.columns.append(new omFormLinkStringField(1));
    target.children.append(new omFormChild());
    target = *source;
    QVERIFY(sameJson(target.ToJsonObject(), fixture));
    QVERIFY(target.columns.at(0) != source->columns.at(0));
    const omFormLink &self = target;
    target = self;
    QVERIFY(sameJson(target.ToJsonObject(), fixture));

    omFormLink constructed(*source);
    source.reset();
    QVERIFY(sameJson(constructed.ToJsonObject(), fixture));
}

void tst_omForm::readsOlderXml()
{
    std::unique_ptr<omFormLink> form = readListFormXml(readFile("list_form.xml"));
    QVERIFY(form);

    // The older structure has no combination logic nor "femp", and no file filters.
    QJsonObject expected = QJsonDocument::fromJson(readFile("list_form.json")).object();
    QJsonArray columns = expected.value(QLatin1String("FF")).toArray();
    QJsonObject objectColumn = columns.at(7).toObject();
    objectColumn.remove(QLatin1String("femp"));
    columns.replace(7, objectColumn);
    QJsonObject combination = columns.at(8).toObject();
    combination.insert(QLatin1String("logic"), true);
    columns.replace(8, combination);
    QJsonObject file = columns.at(9).toObject();
    file.remove(QLatin1String("f"));
    columns.replace(9, file);
    expected.insert(QLatin1String("FF"), columns);

    QVERIFY(sameJson(form->ToJsonObject(), expected));
}

void tst_omForm::olderXmlWithoutColumns()
{
    std::unique_ptr<omFormLink> form = readListFormXml(R"(<VF>
        <v t="1" id="3" n="L" oid="2" view="x" lp="1" btn="4,,x"><CC><c n="A"/></CC></v></VF>)");
    QVERIFY(form);
    QVERIFY(form->columns.isEmpty());
    QVERIFY(form->children.isEmpty());
    QCOMPARE(form->view, 0);
    QVERIFY(form->inMenu);
    QCOMPARE(ints(form->buttons), QList<int>{4});
    QVERIFY(!form->sortColumnsAscending);
    QCOMPARE(form->columnFid, -1);

    form =
        readListFormXml(R"(<VF><v t="1" id="3" n="L"><FF/><CC><c n="A" ctrl="0"/></CC></v></VF>)");
    QCOMPARE(form->children.size(), 1);
    QVERIFY(form->children.at(0)->manageRecords);
    QCOMPARE(form->children.at(0)->childObjectId, -1);
}

QTEST_GUILESS_MAIN(tst_omForm)
#include "tst_omform.moc"
