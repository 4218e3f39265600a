#include "model/omcalcfield.h"
#include "model/omdatefield.h"
#include "model/omfilefield.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omradiofield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include "formulas/usefulfunctions.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QJsonDocument readJsonFile(const QString &name)
{
    QFile file(QStringLiteral(TIRN_TEST_DATA "/model/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonDocument();
    return QJsonDocument::fromJson(file.readAll());
}

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Entries of an initial record are written in hash order; sort them by field id.
QJsonObject normalized(QJsonObject object)
{
    QJsonArray records = object.value(QLatin1String("IR")).toArray();
    if (records.isEmpty())
        return object;
    for (int i = 0; i < records.size(); ++i) {
        QJsonArray entries = records.at(i).toArray();
        QVector<QJsonValue> sorted(entries.begin(), entries.end());
        std::sort(sorted.begin(), sorted.end(), [](const QJsonValue &a, const QJsonValue &b) {
            return a.toObject().value(QLatin1String("fid")).toInt() <
                   b.toObject().value(QLatin1String("fid")).toInt();
        });
        entries = QJsonArray();
        for (const QJsonValue &value : sorted)
            entries.append(value);
        records.replace(i, entries);
    }
    object.insert(QLatin1String("IR"), records);
    return object;
}

// Shows where two elements differ when a comparison fails.
bool sameJson(const QJsonObject &actual, const QJsonObject &expected)
{
    if (normalized(actual) == normalized(expected))
        return true;
    qWarning().noquote() << "actual:  " << QJsonDocument(normalized(actual)).toJson();
    qWarning().noquote() << "expected:" << QJsonDocument(normalized(expected)).toJson();
    return false;
}

omObject *withFields(const QList<Enums::FieldType> &types)
{
    auto *object = new omObject(1, QStringLiteral("O"), -1);
    int id = 1;
    for (const Enums::FieldType type : types) {
        object->AppendField(omField::createField(type, id, QStringLiteral("F%1").arg(id)));
        ++id;
    }
    return object;
}

} // namespace

class tst_omObject : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void fixtureRoundTrip();
    void jsonEdgeCases();
    void firstFieldShownInList();
    void initialRecordsJson();
    void olderXml();
    void copiesAreDeep();
    void removeField();
    void tableName_data();
    void tableName();
    void lookups();
    void fieldAlignment();
    void fileObjects();
    void detailTabs();
    void conditionsList_data();
    void conditionsList();
    void fieldOperandValue_data();
    void fieldOperandValue();
    void defaultValues();
    void defaultTime_data();
    void defaultTime();
};

void tst_omObject::construction()
{
    omObject object(-1, QStringLiteral("A"), -1);
    QCOMPARE(object.id, 1);
    QCOMPARE(object.nextFieldId, 1);
    QCOMPARE(object.type, 1);
    QCOMPARE(object.sortField, -1);
    QCOMPARE(object.sortField2, -1);
    QVERIFY(object.inMenu);
    QVERIFY(!object.parent());
    omObject other(4, QStringLiteral("B"), 9);
    QCOMPARE(other.id, 4);
    QCOMPARE(other.nextFieldId, 9);
    other.prefix = QStringLiteral("x.");
    QCOMPARE(other.PrefixedName(), QStringLiteral("x.B"));
    QCOMPARE(omObject::PrefixedName(&other), QStringLiteral("x.B"));
    QCOMPARE(omObject::PrefixedName(nullptr), QString());
}

void tst_omObject::fixtureRoundTrip()
{
    const QJsonObject fixture = readJsonFile(QStringLiteral("object_all_fields.json")).object();
    QVERIFY(!fixture.isEmpty());
    omObject object(-1, QString(), -1);
    object.LoadJson(fixture);
    QCOMPARE(object.fields.size(), 20);
    QCOMPARE(object.fieldIds.size(), 20);
    for (int i = 0; i < object.fields.size(); ++i)
        QCOMPARE(object.fieldIds.at(i), object.fields.at(i)->id);
    QCOMPARE(object.initialRecords.size(), 3);
    QVERIFY(object.initialRecords.at(1).isEmpty());
    QVERIFY(!object.sortAscending2);

    const QJsonObject written = object.ToJsonObject();
    QVERIFY(sameJson(written, fixture));

    omObject again(-1, QString(), -1);
    again.LoadJson(written);
    QVERIFY(sameJson(again.ToJsonObject(), fixture));
    QCOMPARE(again.initialRecords, object.initialRecords);
}

void tst_omObject::jsonEdgeCases()
{
    // A second sort field without a first one is not written.
    omObject sorts(1, QStringLiteral("S"), 1);
    sorts.sortField2 = 3;
    sorts.sortAscending = false;
    QJsonObject j = sorts.ToJsonObject();
    QVERIFY(!j.contains(QLatin1String("sf")) && !j.contains(QLatin1String("sf2")));
    omObject readSorts(-1, QString(), -1);
    readSorts.LoadJson(j);
    QCOMPARE(readSorts.sortField, -1);
    QCOMPARE(readSorts.sortField2, -1);
    QCOMPARE(j.value(QLatin1String("FF")).toObject(), json(R"({"nid":1,"FL":[]})"));

    // Descending first sort: no "s", read back descending.
    sorts.sortField = 2;
    j = sorts.ToJsonObject();
    QVERIFY(!j.contains(QLatin1String("s")));
    QCOMPARE(j.value(QLatin1String("sf2")).toInt(), 3);
    QCOMPARE(j.value(QLatin1String("s2")), QJsonValue(true));
    readSorts.LoadJson(j);
    QVERIFY(!readSorts.sortAscending);
    QVERIFY(readSorts.sortAscending2);

    // "FF" without "nid": no fields and no initial records.
    omObject noNid(-1, QString(), -1);
    noNid.LoadJson(json(R"({"id":2,"FF":{"FL":[{"id":1,"t":1,"n":"A"}]},
                            "IR":[[{"fid":1,"val":"x"}]]})"));
    QVERIFY(noNid.fields.isEmpty());
    QVERIFY(noNid.initialRecords.isEmpty());
    QCOMPARE(noNid.id, 2);

    // An empty field list reads no initial records.
    omObject emptyList(-1, QString(), -1);
    emptyList.LoadJson(json(R"({"FF":{"nid":5,"FL":[]},"IR":[[{"fid":1,"val":"x"}]]})"));
    QCOMPARE(emptyList.nextFieldId, 5);
    QVERIFY(emptyList.initialRecords.isEmpty());

    // Elements without "id" or of no class are skipped; String subtype 2 reads as Text.
    omObject skipped(-1, QString(), -1);
    skipped.LoadJson(json(R"({"lp":false,"FF":{"nid":9,"FL":[
        {"t":1,"n":"no id"},
        {"id":1,"t":1,"sub":2,"n":"memo"},
        {"id":2,"t":7,"n":"no class"},
        {"id":3,"t":1,"sub":1,"n":"s1"},
        {"id":4,"t":1,"n":"s"},
        {"id":5,"n":"no type"}]}})"));
    QCOMPARE(skipped.fieldIds, (QList<int>{1, 3, 4}));
    QCOMPARE(int(skipped.fields.at(0)->type), 4);
    QCOMPARE(int(skipped.fields.at(1)->type), 1);
    QCOMPARE(int(skipped.fields.at(2)->type), 1);
    QVERIFY(!skipped.inMenu);
    QCOMPARE(skipped.name, QString());
}

void tst_omObject::firstFieldShownInList()
{
    std::unique_ptr<omObject> object(
        withFields({Enums::FT_Label, Enums::FT_Number, Enums::FT_String}));
    object->fields.at(0)->display = 3;
    object->fields.at(1)->display = 3;
    object->fields.at(2)->display = 3;
    const QJsonArray fl =
        object->ToJsonObject().value(QLatin1String("FF")).toObject().value("FL").toArray();
    QCOMPARE(fl.at(0).toObject().value(QLatin1String("d")).toInt(), 3);
    QCOMPARE(fl.at(1).toObject().value(QLatin1String("d")).toInt(), 1);
    QCOMPARE(fl.at(2).toObject().value(QLatin1String("d")).toInt(), 3);
    QCOMPARE(object->fields.at(1)->display, 1);
}

void tst_omObject::initialRecordsJson()
{
    omObject object(-1, QString(), -1);
    object.LoadJson(json(R"({"FF":{"nid":3,"FL":[{"id":1,"t":1,"n":"A"}]},"IR":[
        [{"fid":-1,"val":"x"},{"val":"y"},{"fid":"2","val":"z"}],
        [{"fid":1,"val":"a"},{"fid":1,"val":"b"},{"fid":2}]]})"));
    QCOMPARE(object.initialRecords.size(), 2);
    QVERIFY(object.initialRecords.at(0).isEmpty());
    QHash<int, QString> second;
    second.insert(1, QStringLiteral("b"));
    second.insert(2, QString());
    QCOMPARE(object.initialRecords.at(1), second);
    const QJsonArray ir = object.ToJsonObject().value(QLatin1String("IR")).toArray();
    QCOMPARE(ir.size(), 2);
    QCOMPARE(ir.at(0).toArray().size(), 0);
}

void tst_omObject::olderXml()
{
    QFile file(QStringLiteral(TIRN_TEST_DATA "/model/old_structure.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));
    const QJsonArray expected = readJsonFile(QStringLiteral("old_structure.json")).array();
    const QDomElement oo = doc.documentElement().firstChildElement(QStringLiteral("OO"));
    int index = 0;
    for (QDomNode node = oo.firstChild(); !node.isNull(); node = node.nextSibling(), ++index) {
        omObject object(-1, QString(), -1);
        object.Load(&node);
        QVERIFY2(sameJson(object.ToJsonObject(), expected.at(index).toObject()),
                 qPrintable(object.name));
        if (object.type == Enums::OT_Link)
            QCOMPARE(omObject::TableName(&object), QStringLiteral("t3_5"));
    }
    QCOMPARE(index, expected.size());
}

void tst_omObject::copiesAreDeep()
{
    const QJsonObject fixture = readJsonFile(QStringLiteral("object_all_fields.json")).object();
    auto source = std::make_unique<omObject>(-1, QString(), -1);
    source->LoadJson(fixture);

    omObject copy(*source);
    QCOMPARE(copy.fields.size(), 20);
    for (int i = 0; i < copy.fields.size(); ++i)
        QVERIFY(copy.fields.at(i) != source->fields.at(i));
    QVERIFY(sameJson(copy.ToJsonObject(), fixture));
    copy.fields.at(0)->name = QStringLiteral("Changed");
    QCOMPARE(source->fields.at(0)->name, QStringLiteral("Number"));

    // Assignment replaces (and frees) the fields the target held.
    std::unique_ptr<omObject> target(withFields({Enums::FT_Number, Enums::FT_File}));
    *target = *source;
    QCOMPARE(target->fields.size(), 20);
    QVERIFY(sameJson(target->ToJsonObject(), fixture));
    *target = *target;
    QCOMPARE(target->fields.size(), 20);

    // Moving hands the fields over; the source keeps none.
    omField *first = source->fields.first();
    omObject moved(std::move(*source));
    QCOMPARE(moved.fields.first(), first);
    QVERIFY(source->fields.isEmpty() && source->fieldIds.isEmpty());
    std::unique_ptr<omObject> replaced(withFields({Enums::FT_String}));
    *replaced = std::move(moved);
    QCOMPARE(replaced->fields.first(), first);
    QCOMPARE(replaced->fieldIds.size(), 20);
    source.reset();
    QVERIFY(sameJson(replaced->ToJsonObject(), fixture));
}

void tst_omObject::removeField()
{
    std::unique_ptr<omObject> object(
        withFields({Enums::FT_String, Enums::FT_Number, Enums::FT_Date}));
    QVERIFY(object->RemoveField(2));
    QCOMPARE(object->fieldIds, (QList<int>{1, 3}));
    QVERIFY(!object->RemoveField(2));
    object->fields.swapItemsAt(0, 1);
    object->RebuildFieldIds();
    QCOMPARE(object->fieldIds, (QList<int>{3, 1}));
}

void tst_omObject::tableName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("innerTargets");
    QTest::addColumn<QString>("expected");
    QTest::newRow("list object") << 1 << QList<int>{9} << "t7";
    QTest::newRow("link object") << 2 << QList<int>{9, 4} << "t4_9";
    QTest::newRow("same object twice") << 2 << QList<int>{4, 4} << "t4_4";
    QTest::newRow("one inner link") << 2 << QList<int>{9} << "";
    QTest::newRow("three inner links") << 2 << QList<int>{1, 2, 3} << "";
    QTest::newRow("target not chosen") << 2 << QList<int>{9, -1} << "";
}

void tst_omObject::tableName()
{
    QFETCH(int, type);
    QFETCH(QList<int>, innerTargets);
    QFETCH(QString, expected);
    omObject object(7, QStringLiteral("O"), 1);
    object.type = type;
    object.AppendField(new omStringField(1, QStringLiteral("S")));
    int id = 2;
    for (const int target : innerTargets) {
        auto *link = new omObjLinkField(id++, QStringLiteral("L"));
        link->objectId = target;
        link->innerLink = true;
        object.AppendField(link);
    }
    // An ordinary link to another object does not count.
    auto *plain = new omObjLinkField(id, QStringLiteral("P"));
    plain->objectId = 12;
    object.AppendField(plain);
    QCOMPARE(omObject::TableName(&object), expected);
}

void tst_omObject::lookups()
{
    std::unique_ptr<omObject> object(withFields(
        {Enums::FT_Label, Enums::FT_Object, Enums::FT_String, Enums::FT_Object, Enums::FT_Number}));
    auto *inner = static_cast<omObjLinkField *>(object->fields.at(1));
    inner->innerLink = true;
    inner->objectId = 5;
    auto *plain = static_cast<omObjLinkField *>(object->fields.at(3));
    plain->objectId = 5;
    object->fields.at(2)->prefix = QStringLiteral("a.");

    QCOMPARE(omObject::FindField(object.get(), 3), object->fields.at(2));
    QVERIFY(!omObject::FindField(object.get(), 99));
    QVERIFY(!omObject::FindField(nullptr, 1));
    QCOMPARE(omObject::FindFieldByPrefixedName(object.get(), QStringLiteral("a.F3")),
             object->fields.at(2));
    QVERIFY(!omObject::FindFieldByPrefixedName(object.get(), QStringLiteral("A.F3")));
    QCOMPARE(omObject::FindFieldsByType(object.get(), Enums::FT_Object).size(), 2);
    QCOMPARE(omObject::FindFieldsByTypes(object.get(), {Enums::FT_Label, Enums::FT_Number}),
             (QList<omField *>{object->fields.at(0), object->fields.at(4)}));
    QCOMPARE(omObject::FindFieldIDsByType(object.get(), Enums::FT_Object), (QList<int>{2, 4}));
    QVERIFY(omObject::FindFieldsByType(nullptr, Enums::FT_Object).isEmpty());
    QVERIFY(omObject::ContainsFieldType(object.get(), Enums::FT_Number));
    QVERIFY(!omObject::ContainsFieldType(object.get(), Enums::FT_Date));
    QCOMPARE(object->FindLinksToObject(5), (QList<omObjLinkField *>{inner, plain}));
    QVERIFY(object->FindLinksToObject(6).isEmpty());
    QCOMPARE(omObject::FindInnerLinks(object.get()), QList<omObjLinkField *>{inner});
    QCOMPARE(omObject::FindInnerLink(object.get(), 5), inner);
    QVERIFY(!omObject::FindInnerLink(object.get(), 6));
    QCOMPARE(omObject::GetFirstFid(object.get()), 2);
    QCOMPARE(omObject::GetFirstField(object.get()), object->fields.at(1));
    QCOMPARE(omObject::GetFirstFid(nullptr), -1);
    std::unique_ptr<omObject> noColumn(withFields({Enums::FT_Label, Enums::FT_Hint}));
    QCOMPARE(omObject::GetFirstFid(noColumn.get()), -1);
}

void tst_omObject::fieldAlignment()
{
    QCOMPARE(omObject::GetFieldAlignment(nullptr, nullptr), 129);
    std::unique_ptr<omObject> object(
        withFields({Enums::FT_Number, Enums::FT_Date, Enums::FT_Time, Enums::FT_Switch,
                    Enums::FT_String, Enums::FT_Calculation, Enums::FT_Object}));
    const QList<int> expected = {130, 132, 132, 132, 129, 130};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(omObject::GetFieldAlignment(object->fields.at(i), nullptr), expected.at(i));
    auto *calc = static_cast<omCalcField *>(object->fields.at(5));
    calc->resultType = Enums2::CR_Date;
    QCOMPARE(omObject::GetFieldAlignment(calc, nullptr), 132);
    calc->resultType = Enums2::CR_Time;
    QCOMPARE(omObject::GetFieldAlignment(calc, nullptr), 132);

    // An Object field aligns like the linked object's first stored field; no deeper.
    omField *link = object->fields.at(6);
    QCOMPARE(omObject::GetFieldAlignment(link, object.get()), 130);
    QCOMPARE(omObject::GetFieldAlignment(link, nullptr), 129);
    std::unique_ptr<omObject> linked(withFields({Enums::FT_Label, Enums::FT_Object}));
    QCOMPARE(omObject::GetFieldAlignment(link, linked.get()), 129);
}

void tst_omObject::fileObjects()
{
    std::unique_ptr<omObject> single(withFields({Enums::FT_File, Enums::FT_Object}));
    static_cast<omObjLinkField *>(single->fields.at(1))->innerLink = true;
    QVERIFY(omObject::IsSingleFileObject(single.get()));
    QVERIFY(!omObject::IsWithFileObject(single.get()));
    single->AppendField(new omStringField(3, QStringLiteral("S")));
    QVERIFY(!omObject::IsSingleFileObject(single.get()));
    QVERIFY(omObject::IsWithFileObject(single.get()));

    std::unique_ptr<omObject> twoFiles(withFields({Enums::FT_File, Enums::FT_File}));
    QVERIFY(!omObject::IsSingleFileObject(twoFiles.get()));
    QVERIFY(omObject::IsWithFileObject(twoFiles.get()));
    std::unique_ptr<omObject> none(withFields({Enums::FT_String}));
    QVERIFY(!omObject::IsSingleFileObject(none.get()));
    QVERIFY(!omObject::IsWithFileObject(none.get()));
    std::unique_ptr<omObject> plainLink(withFields({Enums::FT_File, Enums::FT_Object}));
    QVERIFY(!omObject::IsSingleFileObject(plainLink.get()));
    QVERIFY(!omObject::IsSingleFileObject(nullptr) && !omObject::IsWithFileObject(nullptr));
}

void tst_omObject::detailTabs()
{
    omObject object(1, QString(), 1);
    object.detailTabs = QStringLiteral(" Main, ,Extra,");
    QCOMPARE(omObject::GetDetailTabs(&object), (QStringList{"Main", "", "Extra"}));
    QVERIFY(omObject::GetDetailTabs(nullptr).isEmpty());
}

void tst_omObject::conditionsList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("spaces") << "[A] = 1, [B]>2" << QStringList{"[A]=1", "[B]>2"};
    QTest::newRow("quoted with comma")
        << "[A]*=\"x, y\",[B]=2" << QStringList{"[A]*=\"x, y\"", "[B]=2"};
    QTest::newRow("unknown operator") << "[A]?1" << QStringList();
    QTest::newRow("contains unquoted") << "[A]*=x" << QStringList();
    QTest::newRow("duplicate") << "[A]=1,[A]=1" << QStringList{"[A]=1"};
    QTest::newRow("no brackets") << "A=1" << QStringList();
    QTest::newRow("text between") << "[A]=1,5,[B]=2" << QStringList{"[A]=1", "[B]=2"};
    QTest::newRow("unicode operators")
        << "[A]≤1,[B]≥2,[C]!=3" << QStringList{"[A]≤1", "[B]≥2", "[C]!=3"};
    QTest::newRow("open bracket only") << "[A]=1,[B" << QStringList{"[A]=1"};
    QTest::newRow("empty") << "" << QStringList();
}

void tst_omObject::conditionsList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(omObject::GetConditionsList(text), expected);
}

void tst_omObject::fieldOperandValue_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("greater or equal") << "[Price]>=10" << false << QStringList{"Price", ">=", "10"};
    QTest::newRow("field value stripped") << "[A]=[B]" << true << QStringList{"A", "=", "B"};
    QTest::newRow("field value kept") << "[A]=[B]" << false << QStringList{"A", "=", "[B]"};
    QTest::newRow("no operator") << "[A]" << false << QStringList{"A", "", ""};
    QTest::newRow("value untrimmed") << "[A]= 1 " << false << QStringList{"A", "=", " 1 "};
    QTest::newRow("no brackets") << "A=1" << false << QStringList();
    QTest::newRow("no closing bracket") << "[A=1" << false << QStringList();
}

void tst_omObject::fieldOperandValue()
{
    QFETCH(QString, condition);
    QFETCH(bool, strip);
    QFETCH(QStringList, expected);
    QCOMPARE(omObject::GetFieldOperandValue(condition, strip), expected);
}

void tst_omObject::defaultValues()
{
    omStringField s(1, QString());
    s.initialValue = QStringLiteral("abc");
    QCOMPARE(omObject::GetDefaultValueStr(&s, true, false), QStringLiteral("abc"));
    omTextField t(2, QString());
    t.initialValue = QStringLiteral("line");
    QCOMPARE(omObject::GetDefaultValueStr(&t, false, false), QStringLiteral("line"));
    omObjLinkField o(3, QString());
    o.initialValue = QStringLiteral("12");
    QCOMPARE(omObject::GetDefaultValueStr(&o, true, true), QStringLiteral("12"));

    omNumberField n(4, QString());
    n.initialValue = 2.5;
    n.decimals = 2;
    QCOMPARE(omObject::GetDefaultValueStr(&n, true, true), QStringLiteral("2.50"));
    n.initialType = Enums::NI_MaxPlusOne;
    QCOMPARE(omObject::GetDefaultValueStr(&n, true, false), QStringLiteral("0"));
    QCOMPARE(omObject::GetDefaultValueStr(&n, true, true), QString());

    omRadioField r(5, QString());
    r.variants = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QCOMPARE(omObject::GetDefaultValueStr(&r, true, false), QStringLiteral("a"));
    r.initialValue = QStringLiteral("b");
    QCOMPARE(omObject::GetDefaultValueStr(&r, true, false), QStringLiteral("b"));
    r.variants.clear();
    QCOMPARE(omObject::GetDefaultValueStr(&r, true, false), QString());

    usefulFunctions uf(nullptr, QLocale(QLocale::German));
    uf.SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    omDateField d(6, QString());
    const QDate before = QDate::currentDate();
    const QString stored = omObject::GetDefaultValueStr(&d, true, false);
    const QString shown = omObject::GetDefaultValueStr(&d, false, false);
    const QDate after = QDate::currentDate();
    QVERIFY(stored == QString::number(before.toJulianDay()) ||
            stored == QString::number(after.toJulianDay()));
    QVERIFY(shown == before.toString(QStringLiteral("dd.MM.yyyy")) ||
            shown == after.toString(QStringLiteral("dd.MM.yyyy")));
    d.view = Enums2::DV_String;
    QCOMPARE(omObject::GetDefaultValueStr(&d, true, false), QString());

    omLabelField l(7, QStringLiteral("Caption"));
    QCOMPARE(omObject::GetDefaultValueStr(&l, true, false), QString());
    QCOMPARE(omObject::GetDefaultValueStr(nullptr, true, false), QString());
}

void tst_omObject::defaultTime_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("initial") << 0 << "09:15"
                             << "0000"
                             << "2359"
                             << "0915"
                             << "09:15";
    QTest::newRow("below minimum") << 0 << "07:30"
                                   << "0800"
                                   << "1800"
                                   << "0800"
                                   << "08:00";
    QTest::newRow("above maximum") << 0 << "19:00"
                                   << "0800"
                                   << "1800"
                                   << "1800"
                                   << "18:00";
    QTest::newRow("invalid initial, fixed range") << 0 << "25:00"
                                                  << "1000"
                                                  << "1000"
                                                  << "1000"
                                                  << "10:00";
    QTest::newRow("unparsed maximum limits nothing") << 0 << "12:00"
                                                     << "0800"
                                                     << "9:30"
                                                     << "1200"
                                                     << "12:00";
    QTest::newRow("string view") << 1 << "09:15"
                                 << "0000"
                                 << "2359"
                                 << ""
                                 << "";
}

void tst_omObject::defaultTime()
{
    QFETCH(int, view);
    QFETCH(QString, initial);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    omTimeField t(1, QString());
    t.view = view;
    t.initialValue = initial;
    t.minimum = QTime::fromString(minimum, QStringLiteral("HHmm"));
    t.maximum = QTime::fromString(maximum, QStringLiteral("HHmm"));
    QCOMPARE(omObject::GetDefaultValueStr(&t, true, false), stored);
    QCOMPARE(omObject::GetDefaultValueStr(&t, false, false), shown);
}

QTEST_GUILESS_MAIN(tst_omObject)
#include "tst_omobject.moc"
