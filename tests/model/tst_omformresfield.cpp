#include "model/omformrescalcfield.h"
#include "model/omformresflinkfield.h"
#include "model/omformresnumberfield.h"
#include "model/omformresstringfield.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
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

// A field made as the form's reader makes it, then reading its element.
std::unique_ptr<omFormResField> readField(const QJsonObject &element)
{
    std::unique_ptr<omFormResField> field(
        omFormResField::createField(Enums::FormFieldType(element.value(QLatin1String("t")).toInt()),
                                    element.value(QLatin1String("id")).toInt()));
    if (field)
        field->LoadJson(element);
    return field;
}

std::unique_ptr<omFormResField> readFieldXml(const QByteArray &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return nullptr;
    QDomNode node = doc.documentElement();
    const QDomElement e = node.toElement();
    std::unique_ptr<omFormResField> field(
        omFormResField::createField(Enums::FormFieldType(e.attribute(QStringLiteral("t")).toInt()),
                                    e.attribute(QStringLiteral("id")).toInt()));
    if (field)
        field->Load(&node);
    return field;
}

} // namespace

class tst_omFormResField : public QObject
{
    Q_OBJECT
private slots:
    void createField_data();
    void createField();
    void roundTrips_data();
    void roundTrips();
    void reading_data();
    void reading();
    void numberConditionsWritten_data();
    void numberConditionsWritten();
    void olderXml_data();
    void olderXml();
    void copies_data();
    void copies();
    void copyRefusesUnknownKinds();
    void linkFieldWrapsInner();
    void linkFieldWithoutInner();
    void setInnerFieldCarriesSettings();
};

void tst_omFormResField::createField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("1 String") << 1 << "omFormResStringField";
    QTest::newRow("2 Number") << 2 << "omFormResNumberField";
    QTest::newRow("3 Date") << 3 << "omFormResDateField";
    QTest::newRow("8 Switch") << 8 << "omFormResRadioField";
    QTest::newRow("9 Composite") << 9 << "omFormResCompositeField";
    QTest::newRow("10 Object") << 10 << "omFormResObjField";
    QTest::newRow("21 Combination") << 21 << "omFormResCombiField";
    QTest::newRow("24 Calculation") << 24 << "omFormResCalcField";
    QTest::newRow("26 Link to field") << 26 << "omFormResFLinkField";
    for (const int type : {4, 5, 20, 22, 23, 25, 27, 28, 29, 30, 31, 0, -1, 99})
        QTest::newRow(qPrintable(QString::number(type))) << type << QString();
}

void tst_omFormResField::createField()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    std::unique_ptr<omFormResField> field(
        omFormResField::createField(Enums::FormFieldType(type), 12));
    if (className.isEmpty()) {
        QVERIFY(!field);
        return;
    }
    QVERIFY(field);
    QCOMPARE(QString::fromLatin1(field->metaObject()->className()), className);
    QCOMPARE(int(field->type), type);
    QCOMPARE(field->id, 12);
    QVERIFY(field->inList);
    QCOMPARE(field->filter, 0);
}

void tst_omFormResField::roundTrips_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::newRow("string filtered") << QByteArray(R"({"id":1,"t":1,"l":1,"f":3})");
    QTest::newRow("composite hidden") << QByteArray(R"({"id":1,"t":9})");
    QTest::newRow("date listed") << QByteArray(R"({"id":1,"t":3,"l":1})");
    QTest::newRow("number, both conditions")
        << QByteArray(R"({"id":2,"t":2,"l":1,"f":1,"fini1_t":3,"fini1_v":10,)"
                      R"("fini2_t":1,"fini2_v":-5,"tot":2})");
    QTest::newRow("number, second condition only")
        << QByteArray(R"({"id":2,"t":2,"f":2,"fini2_t":6,"fini2_v":0,"tot":1})");
    QTest::newRow("calculation hidden with totals row") << QByteArray(R"({"id":2,"t":24,"tot":2})");
    QTest::newRow("switch with start") << QByteArray(R"({"id":4,"t":8,"l":1,"f":1,"fini":"Open"})");
    QTest::newRow("combination with start") << QByteArray(R"({"id":4,"t":21,"f":3,"fini":"#A#"})");
    QTest::newRow("object with go-to and user")
        << QByteArray(R"({"id":6,"t":10,"l":1,"f":2,"fini":"[~User.Name]","goto":14})");
}

void tst_omFormResField::roundTrips()
{
    QFETCH(QByteArray, element);
    std::unique_ptr<omFormResField> field = readField(json(element));
    QVERIFY(field);
    QVERIFY(sameJson(field->ToJsonObject(), json(element)));
}

void tst_omFormResField::reading_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("no l: out of the list")
        << QByteArray(R"({"id":1,"t":1,"f":1})") << QByteArray(R"({"id":1,"t":1,"f":1})");
    QTest::newRow("l of any value: in the list")
        << QByteArray(R"({"id":1,"t":1,"l":0})") << QByteArray(R"({"id":1,"t":1,"l":1})");
    QTest::newRow("date ignores a filter")
        << QByteArray(R"({"id":1,"t":3,"l":1,"f":1})") << QByteArray(R"({"id":1,"t":3,"l":1})");
    QTest::newRow("number out of the list drops the totals row")
        << QByteArray(R"({"id":2,"t":2,"tot":2})") << QByteArray(R"({"id":2,"t":2})");
    QTest::newRow("number out of the list keeps the bottom total")
        << QByteArray(R"({"id":2,"t":2,"tot":1})") << QByteArray(R"({"id":2,"t":2,"tot":1})");
    QTest::newRow("calculation out of the list keeps the totals row")
        << QByteArray(R"({"id":2,"t":24,"tot":2})") << QByteArray(R"({"id":2,"t":24,"tot":2})");
    QTest::newRow("condition without value reads 0")
        << QByteArray(R"({"id":2,"t":2,"f":1,"fini1_t":4})")
        << QByteArray(R"({"id":2,"t":2,"f":1,"fini1_t":4,"fini1_v":0})");
    QTest::newRow("conditions without filter ignored")
        << QByteArray(R"({"id":2,"t":24,"fini1_t":4,"fini1_v":3})")
        << QByteArray(R"({"id":2,"t":24})");
    QTest::newRow("switch start without filter ignored")
        << QByteArray(R"({"id":4,"t":8,"fini":"Open"})") << QByteArray(R"({"id":4,"t":8})");
    QTest::newRow("object start without filter ignored, go-to read")
        << QByteArray(R"({"id":6,"t":10,"fini":"X","goto":3})")
        << QByteArray(R"({"id":6,"t":10,"goto":3})");
    QTest::newRow("object go-to -1 not written")
        << QByteArray(R"({"id":6,"t":10,"goto":-1})") << QByteArray(R"({"id":6,"t":10})");
    QTest::newRow("empty start not written") << QByteArray(R"({"id":4,"t":21,"f":1,"fini":""})")
                                             << QByteArray(R"({"id":4,"t":21,"f":1})");
}

void tst_omFormResField::reading()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, written);
    std::unique_ptr<omFormResField> field = readField(json(element));
    QVERIFY(field);
    QVERIFY(sameJson(field->ToJsonObject(), json(written)));
}

void tst_omFormResField::numberConditionsWritten_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("no filter") << 0 << 3 << 10 << QByteArray(R"({"id":5,"t":2,"l":1})");
    QTest::newRow("no condition, no value")
        << 1 << -1 << 0 << QByteArray(R"({"id":5,"t":2,"l":1,"f":1})");
    // Clearing the operator must not lose the value typed for it.
    QTest::newRow("value kept without condition")
        << 1 << -1 << 10 << QByteArray(R"({"id":5,"t":2,"l":1,"f":1,"fini1_t":-1,"fini1_v":10})");
    QTest::newRow("filter and condition")
        << 1 << 3 << 10 << QByteArray(R"({"id":5,"t":2,"l":1,"f":1,"fini1_t":3,"fini1_v":10})");
}

void tst_omFormResField::numberConditionsWritten()
{
    QFETCH(int, filter);
    QFETCH(int, condition);
    QFETCH(int, value);
    QFETCH(QByteArray, written);
    omFormResNumberField field(5);
    field.filter = filter;
    field.filterCond1 = condition;
    field.filterValue1 = value;
    QVERIFY(sameJson(field.ToJsonObject(), json(written)));
    std::unique_ptr<omFormResField> read = readField(field.ToJsonObject());
    QVERIFY(sameJson(read->ToJsonObject(), json(written)));
}

void tst_omFormResField::olderXml_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("l of value 0 still in the list")
        << QByteArray(R"(<f id="1" t="9" l="0" f="1"/>)")
        << QByteArray(R"({"id":1,"t":9,"l":1,"f":1})");
    QTest::newRow("number out of the list drops the totals row")
        << QByteArray(R"(<f id="2" t="2" f="1" fini1_t="2" tot="2"/>)")
        << QByteArray(R"({"id":2,"t":2,"f":1,"fini1_t":2,"fini1_v":0})");
    QTest::newRow("user field in brackets replaces the start")
        << QByteArray(R"(<f id="6" t="10" f="1" fini="Smith" fini_usr="[Name]"/>)")
        << QByteArray(R"({"id":6,"t":10,"f":1,"fini":"[~User.Name]"})");
    QTest::newRow("bare user field")
        << QByteArray(R"(<f id="6" t="10" f="3" fini_usr="Name"/>)")
        << QByteArray(R"({"id":6,"t":10,"f":3,"fini":"[~User.Name]"})");
    QTest::newRow("empty user field keeps the start")
        << QByteArray(R"(<f id="6" t="10" f="3" fini="Smith" fini_usr=""/>)")
        << QByteArray(R"({"id":6,"t":10,"f":3,"fini":"Smith"})");
    QTest::newRow("user field without filter ignored")
        << QByteArray(R"(<f id="6" t="10" l="1" fini_usr="Name" goto="8"/>)")
        << QByteArray(R"({"id":6,"t":10,"l":1,"goto":8})");
}

void tst_omFormResField::olderXml()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, written);
    std::unique_ptr<omFormResField> field = readFieldXml(xml);
    QVERIFY(field);
    QVERIFY(sameJson(field->ToJsonObject(), json(written)));
}

void tst_omFormResField::copies_data()
{
    roundTrips_data();
}

void tst_omFormResField::copies()
{
    QFETCH(QByteArray, element);
    std::unique_ptr<omFormResField> source = readField(json(element));
    std::unique_ptr<omFormResField> copy(omFormResField::Copy(source.get()));
    QVERIFY(copy);
    QVERIFY(copy.get() != source.get());
    QCOMPARE(copy->metaObject(), source->metaObject());
    QVERIFY(sameJson(copy->ToJsonObject(), json(element)));
}

void tst_omFormResField::copyRefusesUnknownKinds()
{
    QVERIFY(!omFormResField::Copy(nullptr));
    // A bare base object that claims a kind's type is not of that kind.
    omFormResField base(Enums::FT_Number);
    QVERIFY(!omFormResField::Copy(&base));
    omFormResField text(Enums::FT_Text);
    QVERIFY(!omFormResField::Copy(&text));
}

void tst_omFormResField::linkFieldWrapsInner()
{
    omFormResFLinkField link(9);
    auto *inner = new omFormResNumberField(9);
    link.SetInnerField(inner);
    inner->inList = true;
    inner->filter = Enums::Filter_Tab;
    inner->filterCond1 = Enums::Op_Less;
    inner->filterValue1 = 7;
    inner->total = Enums::TV_Bottom;
    const QJsonObject written = link.ToJsonObject();
    QVERIFY(sameJson(written, json(R"({"id":9,"t":26,"it":2,"l":1,"f":3,"fini1_t":3,)"
                                   R"("fini1_v":7,"tot":1})")));
    // Writing takes the inner settings over.
    QVERIFY(link.inList);
    QCOMPARE(link.filter, int(Enums::Filter_Tab));

    std::unique_ptr<omFormResFLinkField> copy(
        static_cast<omFormResFLinkField *>(omFormResField::Copy(&link)));
    QVERIFY(copy->InnerField());
    QVERIFY(copy->InnerField() != inner);
    copy->InnerField()->filter = Enums::Filter_Below;
    QCOMPARE(inner->filter, int(Enums::Filter_Tab));
    QVERIFY(sameJson(omFormResFLinkField(link).ToJsonObject(), written));
}

void tst_omFormResField::linkFieldWithoutInner()
{
    omFormResFLinkField link(9);
    link.LoadJson(json(R"({"id":9,"t":26,"l":1,"f":1})"));
    QVERIFY(link.inList);
    QCOMPARE(link.filter, 0);
    QVERIFY(link.ToJsonObject().isEmpty());
    omFormResFLinkField copy(link);
    QVERIFY(!copy.InnerField());
    QVERIFY(copy.ToJsonObject().isEmpty());
}

void tst_omFormResField::setInnerFieldCarriesSettings()
{
    omFormResFLinkField link(9);
    // The first inner field starts out of the list and without a filter.
    link.SetInnerField(new omFormResStringField(9));
    QVERIFY(!link.inList);
    QVERIFY(!link.InnerField()->inList);
    link.InnerField()->inList = true;
    link.InnerField()->filter = Enums::Filter_Tab;

    auto *replacement = new omFormResCalcField(9);
    replacement->total = Enums::TV_Row;
    link.SetInnerField(replacement);
    QCOMPARE(link.InnerField(), replacement);
    QVERIFY(replacement->inList);
    QCOMPARE(replacement->filter, int(Enums::Filter_Tab));
    QVERIFY(link.inList);
    QCOMPARE(link.filter, int(Enums::Filter_Tab));
    QCOMPARE(replacement->total, int(Enums::TV_Row));

    link.SetInnerField(replacement);
    QCOMPARE(link.InnerField(), replacement);
    link.SetInnerField(nullptr);
    QVERIFY(!link.InnerField());
    QVERIFY(link.inList);
    QCOMPARE(link.filter, int(Enums::Filter_Tab));
}

QTEST_GUILESS_MAIN(tst_omFormResField)
#include "tst_omformresfield.moc"
