#include "model/omformlinkcalcfield.h"
#include "model/omformlinkcombifield.h"
#include "model/omformlinkcompositefield.h"
#include "model/omformlinkdatefield.h"
#include "model/omformlinkfield.h"
#include "model/omformlinkfilefield.h"
#include "model/omformlinkflinkfield.h"
#include "model/omformlinknumberfield.h"
#include "model/omformlinkobjfield.h"
#include "model/omformlinkradiofield.h"
#include "model/omformlinkstringfield.h"
#include "model/omformlinktextfield.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

using Column = std::unique_ptr<omFormLinkField>;

QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

Column column(int type, int id = 5)
{
    return Column(omFormLinkField::createField(Enums::FormFieldType(type), id));
}

// A Link-to-field column as the list form's reader makes it for an element with "it".
Column linkColumn(int innerType, int id = 5)
{
    auto link = std::make_unique<omFormLinkFLinkField>(id);
    link->SetInnerField(omFormLinkField::createField(Enums::FormFieldType(innerType), id));
    return link;
}

Column readColumn(int type, const QJsonObject &element)
{
    Column c = type == Enums::FT_FieldLink ? linkColumn(element.value(QLatin1String("it")).toInt())
                                           : column(type);
    c->LoadJson(element);
    return c;
}

Column loadColumn(int type, const QByteArray &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    QDomElement e = document.documentElement();
    Column c = type == Enums::FT_FieldLink ? linkColumn(e.attribute(QStringLiteral("it")).toInt())
                                           : column(type);
    c->Load(&e);
    return c;
}

bool sameJson(const QJsonObject &actual, const QJsonObject &expected)
{
    if (actual == expected)
        return true;
    qWarning().noquote() << "actual:  " << QJsonDocument(actual).toJson(QJsonDocument::Compact);
    qWarning().noquote() << "expected:" << QJsonDocument(expected).toJson(QJsonDocument::Compact);
    return false;
}

} // namespace

class tst_omFormLinkField : public QObject
{
    Q_OBJECT

private slots:
    void createField_data();
    void createField();
    void readAndWrite_data();
    void readAndWrite();
    void settingsKeptOnlyWithFilter();
    void loadOlderXml_data();
    void loadOlderXml();
    void copy_data();
    void copy();
    void linkInnerSettings();
    void linkCopyIsIndependent();
};

void tst_omFormLinkField::createField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("written");

    const auto row = [](int type, const char *className, const char *written) {
        QTest::addRow("%d", type) << type << QString::fromLatin1(className) << QByteArray(written);
    };
    row(1, "omFormLinkStringField", R"({"id":5,"t":1,"l":1})");
    row(2, "omFormLinkNumberField", R"({"id":5,"t":2,"l":1})");
    row(3, "omFormLinkDateField", R"({"id":5,"t":3,"l":1})");
    row(4, "omFormLinkTextField", R"({"id":5,"t":4})");
    row(5, "omFormLinkTimeField", R"({"id":5,"t":5,"l":1})");
    row(8, "omFormLinkRadioField", R"({"id":5,"t":8,"l":1})");
    row(9, "omFormLinkCompositeField", R"({"id":5,"t":9,"l":1})");
    row(10, "omFormLinkObjField", R"({"id":5,"t":10,"l":1})");
    row(21, "omFormLinkCombiField", R"({"id":5,"t":21,"l":1})");
    row(22, "omFormLinkFileField", R"({"id":5,"t":22,"l":1})");
    row(24, "omFormLinkCalcField", R"({"id":5,"t":24,"l":1})");
    row(25, "omFormLinkPeriodField", R"({"id":5,"t":25,"l":1})");
    row(26, "omFormLinkFLinkField", "{}");
    row(29, "omFormLinkHintField", R"({"id":5,"t":29,"l":1})");
    for (const int type : {-1, 0, 6, 7, 11, 20, 23, 27, 28, 30, 31, 32})
        row(type, "", "");
}

void tst_omFormLinkField::createField()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(QByteArray, written);

    Column c = column(type);
    if (className.isEmpty()) {
        QVERIFY(!c);
        return;
    }
    QVERIFY(c);
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), className);
    QCOMPARE(c->id, 5);
    QCOMPARE(int(c->type), type);
    QCOMPARE(c->filter, 0);
    QVERIFY(sameJson(c->ToJsonObject(), json(written)));
}

void tst_omFormLinkField::readAndWrite_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("written");

    // Every class: "l" counts by presence, whatever its value.
    for (const int type : {1, 2, 3, 4, 5, 8, 9, 10, 21, 22, 24, 25, 29}) {
        QTest::addRow("no l, %d", type)
            << type << QByteArray(R"({"id":5,"t":)" + QByteArray::number(type) + "}")
            << QByteArray(R"({"id":5,"t":)" + QByteArray::number(type) + "}");
        QTest::addRow("l 0, %d", type)
            << type << QByteArray(R"({"id":5,"t":)" + QByteArray::number(type) + R"(,"l":0})")
            << QByteArray(R"({"id":5,"t":)" + QByteArray::number(type) + R"(,"l":1})");
    }

    QTest::newRow("string ini without filter") << 1 << QByteArray(R"({"id":5,"t":1,"ini":"x"})")
                                               << QByteArray(R"({"id":5,"t":1,"ini":"x"})");
    QTest::newRow("number first condition")
        << 2 << QByteArray(R"({"id":5,"t":2,"f":1,"fini1_t":2,"fini1_v":0})")
        << QByteArray(R"({"id":5,"t":2,"f":1,"fini1_t":2,"fini1_v":0})");
    QTest::newRow("number condition without operator keeps its value")
        << 2 << QByteArray(R"({"id":5,"t":2,"f":1,"fini1_t":-1,"fini1_v":7})")
        << QByteArray(R"({"id":5,"t":2,"f":1,"fini1_t":-1,"fini1_v":7})");
    QTest::newRow("number condition without operator or value")
        << 2 << QByteArray(R"({"id":5,"t":2,"f":1,"fini1_t":-1,"fini1_v":0})")
        << QByteArray(R"({"id":5,"t":2,"f":1})");
    QTest::newRow("number condition value missing")
        << 2 << QByteArray(R"({"id":5,"t":2,"f":2,"fini2_t":5})")
        << QByteArray(R"({"id":5,"t":2,"f":2,"fini2_t":5,"fini2_v":0})");
    QTest::newRow("number conditions need a filter")
        << 2 << QByteArray(R"({"id":5,"t":2,"fini1_t":2,"fini1_v":3})")
        << QByteArray(R"({"id":5,"t":2})");
    QTest::newRow("number sum without field")
        << 2 << QByteArray(R"({"id":5,"t":2,"c_oid":3,"tot":0})")
        << QByteArray(R"({"id":5,"t":2,"c_oid":3,"c_fid":-1,"tot":1})");
    QTest::newRow("number sum field without object")
        << 2 << QByteArray(R"({"id":5,"t":2,"c_fid":4})") << QByteArray(R"({"id":5,"t":2})");
    QTest::newRow("date bounds need a filter")
        << 3 << QByteArray(R"({"id":5,"t":3,"f_l":"-2","f_u":"3"})")
        << QByteArray(R"({"id":5,"t":3})");
    QTest::newRow("date bounds") << 3 << QByteArray(R"({"id":5,"t":3,"f":3,"f_l":"-2","f_u":""})")
                                 << QByteArray(R"({"id":5,"t":3,"f":3,"f_l":"-2"})");
    QTest::newRow("text") << 4 << QByteArray(R"({"id":5,"t":4,"ini":"a","f":1})")
                          << QByteArray(R"({"id":5,"t":4,"ini":"a","f":1})");
    QTest::newRow("time ignores filter") << 5 << QByteArray(R"({"id":5,"t":5,"l":1,"f":1})")
                                         << QByteArray(R"({"id":5,"t":5,"l":1})");
    QTest::newRow("period ignores filter")
        << 25 << QByteArray(R"({"id":5,"t":25,"f":1})") << QByteArray(R"({"id":5,"t":25})");
    QTest::newRow("hint ignores filter") << 29 << QByteArray(R"({"id":5,"t":29,"l":1,"f":3})")
                                         << QByteArray(R"({"id":5,"t":29,"l":1})");
    QTest::newRow("switch value needs a filter")
        << 8 << QByteArray(R"({"id":5,"t":8,"fini":"Yes"})") << QByteArray(R"({"id":5,"t":8})");
    QTest::newRow("switch") << 8 << QByteArray(R"({"id":5,"t":8,"f":2,"fini":"Yes"})")
                            << QByteArray(R"({"id":5,"t":8,"f":2,"fini":"Yes"})");
    QTest::newRow("composite independent of filter")
        << 9 << QByteArray(R"({"id":5,"t":9,"c_oid":4,"fla":"[A]","post_fla":"[B]"})")
        << QByteArray(R"({"id":5,"t":9,"c_oid":4,"fla":"[A]","post_fla":"[B]"})");
    QTest::newRow("object without filter")
        << 10
        << QByteArray(R"({"id":5,"t":10,"ini":"[~User.Name]","goto":7,"fini":"3","femp":true})")
        << QByteArray(R"({"id":5,"t":10,"ini":"[~User.Name]","goto":7})");
    QTest::newRow("object filter by empty of any value")
        << 10 << QByteArray(R"({"id":5,"t":10,"f":1,"fini":"3","femp":0})")
        << QByteArray(R"({"id":5,"t":10,"f":1,"fini":"3","femp":true})");
    QTest::newRow("object filter 0")
        << 10 << QByteArray(R"({"id":5,"t":10,"f":0,"fini":"3","femp":true})")
        << QByteArray(R"({"id":5,"t":10})");
    QTest::newRow("combination logic needs a filter")
        << 21 << QByteArray(R"({"id":5,"t":21,"fini":"a","logic":false})")
        << QByteArray(R"({"id":5,"t":21})");
    QTest::newRow("combination logic false")
        << 21 << QByteArray(R"({"id":5,"t":21,"f":1,"logic":false})")
        << QByteArray(R"({"id":5,"t":21,"f":1,"logic":false})");
    QTest::newRow("combination without logic")
        << 21 << QByteArray(R"({"id":5,"t":21,"f":1,"fini":"a"})")
        << QByteArray(R"({"id":5,"t":21,"f":1,"fini":"a","logic":false})");
    QTest::newRow("combination logic not a boolean")
        << 21 << QByteArray(R"({"id":5,"t":21,"f":1,"logic":1})")
        << QByteArray(R"({"id":5,"t":21,"f":1,"logic":false})");
    QTest::newRow("file filter") << 22 << QByteArray(R"({"id":5,"t":22,"f":3})")
                                 << QByteArray(R"({"id":5,"t":22,"f":3})");
    QTest::newRow("calculation")
        << 24 << QByteArray(R"({"id":5,"t":24,"tot":1,"f":1,"fini2_t":6,"fini2_v":-4})")
        << QByteArray(R"({"id":5,"t":24,"tot":1,"f":1,"fini2_t":6,"fini2_v":-4})");
    QTest::newRow("calculation total without filter")
        << 24 << QByteArray(R"({"id":5,"t":24,"tot":false,"fini1_t":1})")
        << QByteArray(R"({"id":5,"t":24,"tot":1})");
    QTest::newRow("link to a date column")
        << 26 << QByteArray(R"({"id":5,"t":26,"it":3,"l":1,"f":1,"f_l":"1"})")
        << QByteArray(R"({"id":5,"t":26,"it":3,"l":1,"f":1,"f_l":"1"})");
    QTest::newRow("link to a text column")
        << 26 << QByteArray(R"({"id":5,"t":26,"it":4,"ini":"x"})")
        << QByteArray(R"({"id":5,"t":26,"it":4,"ini":"x"})");
}

void tst_omFormLinkField::readAndWrite()
{
    QFETCH(int, type);
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, written);

    Column c = readColumn(type, json(element));
    const QJsonObject first = c->ToJsonObject();
    QVERIFY(sameJson(first, json(written)));
    // What is written reads back to the same element.
    QVERIFY(sameJson(readColumn(type, first)->ToJsonObject(), first));
}

void tst_omFormLinkField::settingsKeptOnlyWithFilter()
{
    omFormLinkDateField date(5);
    date.lowerBound = QStringLiteral("-1");
    date.upperBound = QStringLiteral("1");
    QVERIFY(sameJson(date.ToJsonObject(), json(R"({"id":5,"t":3,"l":1})")));

    omFormLinkObjField object(5);
    object.filterInitialValue = QStringLiteral("4");
    object.filterEmpty = true;
    QVERIFY(sameJson(object.ToJsonObject(), json(R"({"id":5,"t":10,"l":1})")));
    omFormLinkObjField readObject(5);
    readObject.LoadJson(object.ToJsonObject());
    QVERIFY(!readObject.filterEmpty);
    QVERIFY(readObject.filterInitialValue.isEmpty());

    omFormLinkCombiField combination(5);
    combination.logic = false;
    QVERIFY(sameJson(combination.ToJsonObject(), json(R"({"id":5,"t":21,"l":1})")));
    omFormLinkCombiField read(5);
    read.LoadJson(json(R"({"id":5,"t":21,"fini":"a","logic":false})"));
    QVERIFY(read.logic);
    QVERIFY(read.filterInitialValue.isEmpty());

    omFormLinkNumberField number(5);
    number.condition1 = {Enums::Op_GreaterEqual, 0};
    number.sumFid = 3;
    QVERIFY(sameJson(number.ToJsonObject(), json(R"({"id":5,"t":2,"l":1})")));
    number.filter = Enums::Filter_Below;
    QVERIFY(sameJson(number.ToJsonObject(),
                     json(R"({"id":5,"t":2,"l":1,"f":1,"fini1_t":2,"fini1_v":0})")));
    // Sum object and field are always taken from the element.
    number.LoadJson(json(R"({"id":5,"t":2})"));
    QCOMPARE(number.sumFid, -1);
    QCOMPARE(number.condition1.op, int(Enums::Op_GreaterEqual));

    // An operator cleared after its value was typed: the value is still there when read back.
    number.filter = Enums::Filter_Below;
    number.condition1 = {Enums::Op_None, 12};
    omFormLinkNumberField reread(5);
    reread.LoadJson(number.ToJsonObject());
    QCOMPARE(reread.condition1.op, int(Enums::Op_None));
    QCOMPARE(reread.condition1.value, 12);
}

void tst_omFormLinkField::loadOlderXml_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("string") << 1 << QByteArray(R"(<c ini="a" f="x"/>)")
                            << QByteArray(R"({"id":5,"t":1,"ini":"a"})");
    QTest::newRow("number") << 2
                            << QByteArray(R"(<c l="0" f="1" fini1_t="3" fini2_v="4" c_oid="8"/>)")
                            << QByteArray(
                                   R"({"id":5,"t":2,"l":1,"f":1,"fini1_t":3,"fini1_v":0,"c_oid":8,
                          "c_fid":-1})");
    QTest::newRow("number without filter")
        << 2 << QByteArray(R"(<c fini1_t="3" fini1_v="4" tot=""/>)")
        << QByteArray(R"({"id":5,"t":2,"tot":1})");
    QTest::newRow("date") << 3 << QByteArray(R"(<c f="2" f_l="-5"/>)")
                          << QByteArray(R"({"id":5,"t":3,"f":2,"f_l":"-5"})");
    QTest::newRow("date without filter")
        << 3 << QByteArray(R"(<c f="0" f_l="-5"/>)") << QByteArray(R"({"id":5,"t":3})");
    QTest::newRow("text not shown")
        << 4 << QByteArray(R"(<c ini="t"/>)") << QByteArray(R"({"id":5,"t":4,"ini":"t"})");
    QTest::newRow("time") << 5 << QByteArray(R"(<c l="" f="1"/>)")
                          << QByteArray(R"({"id":5,"t":5,"l":1})");
    QTest::newRow("switch") << 8 << QByteArray(R"(<c f="1" fini="No"/>)")
                            << QByteArray(R"({"id":5,"t":8,"f":1,"fini":"No"})");
    QTest::newRow("composite base64 formulas")
        << 9 << QByteArray(R"(<c c_oid="2" fla="W0Fd" post_fla="[A] [B],"/>)")
        << QByteArray(R"({"id":5,"t":9,"c_oid":2,"fla":"[A]","post_fla":"[A] [B],"})");
    QTest::newRow("object user reference in brackets")
        << 10 << QByteArray(R"(<c ini="4" ini_usr="[Name]" goto="3"/>)")
        << QByteArray(R"({"id":5,"t":10,"ini":"[~User.Name]","goto":3})");
    QTest::newRow("object user reference bare")
        << 10 << QByteArray(R"(<c ini_usr="Name"/>)")
        << QByteArray(R"({"id":5,"t":10,"ini":"[~User.Name]"})");
    QTest::newRow("object empty user reference") << 10 << QByteArray(R"(<c ini="4" ini_usr=""/>)")
                                                 << QByteArray(R"({"id":5,"t":10,"ini":"4"})");
    QTest::newRow("object filter user reference")
        << 10 << QByteArray(R"(<c f="1" fini="4" fini_usr="[Dept]" femp=""/>)")
        << QByteArray(R"({"id":5,"t":10,"f":1,"fini":"[~User.Dept]"})");
    QTest::newRow("object filter user reference needs a filter")
        << 10 << QByteArray(R"(<c fini="4" fini_usr="Dept"/>)") << QByteArray(R"({"id":5,"t":10})");
    QTest::newRow("combination keeps logic")
        << 21 << QByteArray(R"(<c l="" f="1" fini="a"/>)")
        << QByteArray(R"({"id":5,"t":21,"l":1,"f":1,"fini":"a","logic":true})");
    QTest::newRow("file filter not read")
        << 22 << QByteArray(R"(<c l="" f="3"/>)") << QByteArray(R"({"id":5,"t":22,"l":1})");
    QTest::newRow("calculation") << 24 << QByteArray(R"(<c f="1" fini2_t="1" fini2_v="9" tot=""/>)")
                                 << QByteArray(
                                        R"({"id":5,"t":24,"f":1,"fini2_t":1,"fini2_v":9,"tot":1})");
    QTest::newRow("link to an object column")
        << 26 << QByteArray(R"(<c it="10" l="" f="1" ini_usr="Name"/>)")
        << QByteArray(R"({"id":5,"t":26,"it":10,"l":1,"f":1,"ini":"[~User.Name]"})");
}

void tst_omFormLinkField::loadOlderXml()
{
    QFETCH(int, type);
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, written);

    Column c = loadColumn(type, xml);
    QVERIFY(c);
    QVERIFY(sameJson(c->ToJsonObject(), json(written)));
}

void tst_omFormLinkField::copy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("element");

    QTest::newRow("string") << 1 << QByteArray(R"({"id":5,"t":1,"f":1,"ini":"a"})");
    QTest::newRow("number") << 2 << QByteArray(R"({"id":5,"t":2,"l":1,"f":1,"fini1_t":1,"fini1_v":2,
                                             "fini2_t":3,"fini2_v":4,"c_oid":6,"c_fid":7,
                                             "tot":1})");
    QTest::newRow("date") << 3 << QByteArray(R"({"id":5,"t":3,"f":1,"f_l":"1","f_u":"2"})");
    QTest::newRow("text") << 4 << QByteArray(R"({"id":5,"t":4,"l":1,"f":2,"ini":"a"})");
    QTest::newRow("time") << 5 << QByteArray(R"({"id":5,"t":5})");
    QTest::newRow("switch") << 8 << QByteArray(R"({"id":5,"t":8,"f":3,"fini":"a"})");
    QTest::newRow("composite") << 9
                               << QByteArray(
                                      R"({"id":5,"t":9,"f":1,"c_oid":1,"fla":"a","post_fla":"b"})");
    QTest::newRow("object") << 10 << QByteArray(R"({"id":5,"t":10,"l":1,"ini":"a","goto":3,"f":1,
                                             "fini":"b","femp":true})");
    QTest::newRow("combination") << 21
                                 << QByteArray(R"({"id":5,"t":21,"f":1,"fini":"a","logic":false})");
    QTest::newRow("file") << 22 << QByteArray(R"({"id":5,"t":22,"l":1,"f":2})");
    QTest::newRow("calculation") << 24
                                 << QByteArray(
                                        R"({"id":5,"t":24,"f":1,"fini1_t":1,"fini1_v":2,"tot":1})");
    QTest::newRow("period") << 25 << QByteArray(R"({"id":5,"t":25,"l":1})");
    QTest::newRow("link") << 26 << QByteArray(R"({"id":5,"t":26,"it":2,"l":1,"f":1,"fini1_t":1,
                                           "fini1_v":2,"tot":1})");
    QTest::newRow("hint") << 29 << QByteArray(R"({"id":5,"t":29})");
}

void tst_omFormLinkField::copy()
{
    QFETCH(int, type);
    QFETCH(QByteArray, element);

    Column source = readColumn(type, json(element));
    Column copied(omFormLinkField::Copy(source.get()));
    QVERIFY(copied);
    QVERIFY(copied.get() != source.get());
    QCOMPARE(copied->metaObject()->className(), source->metaObject()->className());
    QVERIFY(sameJson(copied->ToJsonObject(), json(element)));
    source.reset();
    QVERIFY(sameJson(copied->ToJsonObject(), json(element)));
}

void tst_omFormLinkField::linkInnerSettings()
{
    omFormLinkFLinkField link(5);
    QVERIFY(!omFormLinkField::Copy(nullptr));

    // The first inner column starts not shown and without a filter, whatever its own start.
    auto *date = new omFormLinkDateField(5);
    date->filter = Enums::Filter_Tab;
    link.SetInnerField(date);
    QCOMPARE(link.InnerField(), date);
    QVERIFY(!link.inList && !date->inList);
    QCOMPARE(link.filter, 0);
    QCOMPARE(date->filter, 0);

    // A new inner column takes the settings of the one it replaces.
    date->inList = true;
    date->filter = Enums::Filter_Hidden;
    auto *text = new omFormLinkTextField(5);
    link.SetInnerField(text);
    QVERIFY(link.inList && text->inList);
    QCOMPARE(link.filter, 2);
    QCOMPARE(text->filter, 2);

    // Giving the same column again keeps it alive.
    text->filter = Enums::Filter_Below;
    link.SetInnerField(text);
    QCOMPARE(link.InnerField(), text);
    QCOMPARE(link.filter, 1);
    QVERIFY(sameJson(link.ToJsonObject(), json(R"({"id":5,"t":26,"it":4,"l":1,"f":1})")));

    // Writing takes the inner column's settings.
    text->inList = false;
    text->filter = Enums::Filter_No;
    link.inList = true;
    QVERIFY(sameJson(link.ToJsonObject(), json(R"({"id":5,"t":26,"it":4})")));
    QVERIFY(!link.inList);

    link.SetInnerField(nullptr);
    QVERIFY(!link.InnerField());
    QVERIFY(link.ToJsonObject().isEmpty());
}

void tst_omFormLinkField::linkCopyIsIndependent()
{
    Column source = readColumn(26, json(R"({"id":5,"t":26,"it":3,"f":1,"f_l":"2"})"));
    Column copied(omFormLinkField::Copy(source.get()));
    auto *sourceLink = qobject_cast<omFormLinkFLinkField *>(source.get());
    auto *copiedLink = qobject_cast<omFormLinkFLinkField *>(copied.get());
    QVERIFY(copiedLink);
    QVERIFY(copiedLink->InnerField() != sourceLink->InnerField());
    auto *copiedDate = qobject_cast<omFormLinkDateField *>(copiedLink->InnerField());
    copiedDate->lowerBound = QStringLiteral("9");
    copiedDate->filter = Enums::Filter_Hidden;
    QVERIFY(sameJson(source->ToJsonObject(), json(R"({"id":5,"t":26,"it":3,"f":1,"f_l":"2"})")));
    QVERIFY(sameJson(copied->ToJsonObject(), json(R"({"id":5,"t":26,"it":3,"f":2,"f_l":"9"})")));

    // A column whose type does not match its class is not copied.
    omFormLinkTextField text(5);
    text.type = Enums::FT_Date;
    QVERIFY(!omFormLinkField::Copy(&text));
}

QTEST_GUILESS_MAIN(tst_omFormLinkField)
#include "tst_omformlinkfield.moc"
